// The raw rim around a hole in a ship drawn from one stamp: a disc of the rim colour,
// darker toward the hole and fading out from 0.7 of its radius to its edge, only over the
// painted body.
uniform sampler2D uIslandHeightMap;
uniform vec4 uColor;

varying vec2 vTexCoord;
varying vec2 vStampCoord;

void main()
{
    vec2 d = vTexCoord - vec2(0.5, 0.5);
    float r = sqrt(dot(d, d)) * 2.0;
    float body = texture2D(uIslandHeightMap, vStampCoord).r;
    if (r > 1.0 || body >= 0.99999)
        discard;
    float shade = 0.6 + 0.4 * smoothstep(0.7, 1.0, r);
    gl_FragColor = vec4(uColor.rgb * shade, uColor.a * (1.0 - smoothstep(0.85, 1.0, r)));
}
