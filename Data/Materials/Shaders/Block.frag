uniform sampler2D uColorMap;
uniform vec4 uColor;
uniform float uAlphaRef;

varying vec2 vTexCoord;
varying vec4 vColor;

void main()
{
    vec4 colour = texture2D(uColorMap, vTexCoord) * uColor * vColor;
    if (colour.a <= uAlphaRef)
        discard;
    gl_FragColor = colour;
}
