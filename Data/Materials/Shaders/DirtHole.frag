// The dirt rim around a dug-out hole, painted over the island picture: a disc of the rim
// colour, fading out from the hole mark's edge (0.7 of its radius) to its own, only where
// the island's foreground is painted.
uniform sampler2D uIslandHeightMap;
uniform vec2 uScreenSize;
uniform vec4 uColor;

varying vec2 vTexCoord;

void main()
{
    vec2 d = vTexCoord - vec2(0.5, 0.5);
    float r = sqrt(dot(d, d)) * 2.0;
    float island = texture2D(uIslandHeightMap, gl_FragCoord.xy / uScreenSize).r;
    if (r > 1.0 || island >= 0.99999)
        discard;
    gl_FragColor = vec4(uColor.rgb, uColor.a * (1.0 - smoothstep(0.7, 1.0, r)));
}
