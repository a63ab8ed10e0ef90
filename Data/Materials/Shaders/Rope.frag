// A braided rope: diagonal stripes along it, darker at its edges.
uniform vec4 uColor;

varying vec2 vTexCoord;

void main()
{
    float across = abs(fract(vTexCoord.x) - 0.5) * 2.0;
    float braid = 0.75 + 0.25 * sin((vTexCoord.y + vTexCoord.x) * 6.2831853);
    float edge = 1.0 - 0.5 * across * across;
    gl_FragColor = vec4(uColor.rgb * braid * edge, uColor.a);
}
