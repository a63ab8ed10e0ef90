uniform vec4 uColor;

void main()
{
    gl_FragColor = uColor;
}
