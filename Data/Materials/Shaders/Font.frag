uniform sampler2D uColorMap;
uniform vec4 uColor;

varying vec2 vTexCoord;

void main()
{
    gl_FragColor = texture2D(uColorMap, vTexCoord) * uColor;
}
