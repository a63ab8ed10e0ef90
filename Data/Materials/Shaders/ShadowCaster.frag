// Shadow casters are flat colour.
uniform vec4 uColor;

void main()
{
    gl_FragColor = uColor;
}
