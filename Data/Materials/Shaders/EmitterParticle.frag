uniform vec4 uColor;
uniform vec3 uPrevPosition;

varying vec2 vTexCoord;

void main()
{
    // A round spot, solid in the middle and fading to nothing at the quad's inner circle.
    float d = length(vTexCoord - vec2(0.5, 0.5));
    float spot = 1.0 - smoothstep(0.3, 0.5, d);
    // No colour at all means "not coloured": the spot glows ember orange instead.
    vec4 color = dot(uColor, uColor) > 0.0 ? uColor : vec4(1.0, 0.55, 0.1, 1.0);
    gl_FragColor = vec4(color.rgb, color.a * spot);
}
