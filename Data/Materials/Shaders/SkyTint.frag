uniform vec4 uColor;

varying vec2 vTexCoord;

void main()
{
    // The texture coordinate is read (the step always passes) so that the quad's
    // attributes stay in the program.
    gl_FragColor = uColor * step(-1.0, vTexCoord.x);
}
