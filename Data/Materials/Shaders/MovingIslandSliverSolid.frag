// A ship's island block shown inside a hole shot or mined into its stamp, kept inside the
// painted body by the stamp's height map (1.0 where nothing is painted).
uniform sampler2D uColorMap;
uniform sampler2D uIslandHeightMap;
uniform vec4 uColor;
uniform float uAlphaRef;

varying vec2 vTexCoord;
varying vec4 vColor;
varying vec2 vStampCoord;

void main()
{
    float body = texture2D(uIslandHeightMap, vStampCoord).r;
    vec4 colour = texture2D(uColorMap, vTexCoord) * uColor * vColor;
    if (colour.a <= uAlphaRef || body >= 0.99999)
        discard;
    gl_FragColor = colour;
}
