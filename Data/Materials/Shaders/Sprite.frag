uniform sampler2D uColorMap;
uniform vec4 uColor;
uniform float uAlphaRef;

varying vec2 vTexCoord;

void main()
{
    vec4 colour = texture2D(uColorMap, vTexCoord) * uColor;
    if (colour.a < uAlphaRef)
        discard;
    gl_FragColor = colour;
}
