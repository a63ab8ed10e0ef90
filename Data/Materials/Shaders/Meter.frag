uniform sampler2D uColorMap;
uniform vec4 uColor;
uniform vec2 uStartUV;
uniform vec2 uEndUV;

varying vec2 vTexCoord;

void main()
{
    vec2 low = min(uStartUV, uEndUV);
    vec2 high = max(uStartUV, uEndUV);
    if (vTexCoord.x < low.x || vTexCoord.x > high.x || vTexCoord.y < low.y || vTexCoord.y > high.y)
        discard;
    gl_FragColor = texture2D(uColorMap, vTexCoord) * uColor;
}
