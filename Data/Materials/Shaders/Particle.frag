uniform vec4 uColor;
uniform vec3 uPrevPosition;

varying vec2 vTexCoord;

void main()
{
    // A round spot, solid in the middle and fading to nothing at the quad's inner circle.
    float d = length(vTexCoord - vec2(0.5, 0.5));
    float spot = 1.0 - smoothstep(0.3, 0.5, d);
    gl_FragColor = vec4(uColor.rgb, uColor.a * spot);
}
