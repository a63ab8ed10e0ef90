// An island block shown inside a dug-out hole. The baked island foreground's depth
// ("uIslandHeightMap", cleared to 1.0 where no stamp is painted) keeps the block inside
// the painted island's outline.
uniform sampler2D uColorMap;
uniform sampler2D uIslandHeightMap;
uniform vec2 uScreenSize;
uniform vec4 uColor;
uniform float uAlphaRef;

varying vec2 vTexCoord;
varying vec4 vColor;

void main()
{
    float island = texture2D(uIslandHeightMap, gl_FragCoord.xy / uScreenSize).r;
    vec4 colour = texture2D(uColorMap, vTexCoord) * uColor * vColor;
    if (colour.a <= uAlphaRef || island >= 0.99999)
        discard;
    gl_FragColor = colour;
}
