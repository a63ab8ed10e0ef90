uniform sampler2D uColorMap;
uniform sampler2D uColorizeMap;
uniform vec4 uPrimaryColor;
uniform vec4 uSecondaryColor;
uniform vec4 uColor;
uniform bool uColorize;
varying vec2 vTexCoord;
void main()
{
    vec4 image = texture2D(uColorMap, vTexCoord);
    if (uColorize)
    {
        vec4 mask = texture2D(uColorizeMap, vTexCoord);
        image.rgb *= mix(vec3(1.0), uPrimaryColor.rgb, mask.r);
        image.rgb *= mix(vec3(1.0), uSecondaryColor.rgb, mask.g);
    }
    gl_FragColor = image * uColor;
}
