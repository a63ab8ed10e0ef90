// The round mark of a dug-out hole: only the disc of radius 0.35 of the quad passes (the
// rim material paints the ring outside it), and only where the island's foreground is
// painted (its baked depth is below the cleared 1.0). Drawn into the stencil with colour
// writes off.
uniform sampler2D uIslandHeightMap;
uniform vec2 uScreenSize;

varying vec2 vTexCoord;

void main()
{
    vec2 d = vTexCoord - vec2(0.5, 0.5);
    float island = texture2D(uIslandHeightMap, gl_FragCoord.xy / uScreenSize).r;
    if (dot(d, d) > 0.1225 || island >= 0.99999)
        discard;
    gl_FragColor = vec4(1.0, 1.0, 1.0, 1.0);
}
