uniform vec4 uColor;

varying vec2 vTexCoord;

void main()
{
    gl_FragColor = uColor;
}
