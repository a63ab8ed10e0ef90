// A spun thread: its picture repeats along the thread, tinted.
uniform sampler2D uColorMap;
uniform vec4 uColor;

varying vec2 vTexCoord;

void main()
{
    vec4 strand = texture2D(uColorMap, vec2(fract(vTexCoord.x), fract(vTexCoord.y)));
    gl_FragColor = vec4(strand.rgb * uColor.rgb, strand.a * uColor.a);
}
