// The round mark of a hole in a ship drawn from one stamp: the disc of radius 0.35 of the
// quad, only over the painted body (its height map below the cleared 1.0). Drawn into the
// stencil with colour writes off.
uniform sampler2D uIslandHeightMap;

varying vec2 vTexCoord;
varying vec2 vStampCoord;

void main()
{
    vec2 d = vTexCoord - vec2(0.5, 0.5);
    float body = texture2D(uIslandHeightMap, vStampCoord).r;
    if (dot(d, d) > 0.1225 || body >= 0.99999)
        discard;
    gl_FragColor = vec4(1.0, 1.0, 1.0, 1.0);
}
