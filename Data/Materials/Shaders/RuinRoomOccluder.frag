// The wall art, repeated, tinted and faded by uColor.
uniform sampler2D uColorMap;
uniform vec4 uColor;

varying vec2 vTexCoord;

void main()
{
    gl_FragColor = texture2D(uColorMap, fract(vTexCoord)) * uColor;
}
