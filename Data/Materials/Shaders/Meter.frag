uniform sampler2D uColorMap;
uniform vec4 uColor;
uniform vec2 uStartUV;
uniform vec2 uEndUV;

varying vec2 vTexCoord;

void main()
{
    vec2 low = min(uStartUV, uEndUV);
    vec2 high = max(uStartUV, uEndUV);
    // A meter emptied on an axis gets a range reaching past both edges of the texture on
    // that axis: nothing of it shows.
    if ((low.x < 0.0 && high.x > 1.0) || (low.y < 0.0 && high.y > 1.0))
        discard;
    if (vTexCoord.x < low.x || vTexCoord.x > high.x || vTexCoord.y < low.y || vTexCoord.y > high.y)
        discard;
    gl_FragColor = texture2D(uColorMap, vTexCoord) * uColor;
}
