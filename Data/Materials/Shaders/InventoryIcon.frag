// An item's icon. Colourised, the picture's red channel is the weight of the primary colour
// and its green channel the weight of the secondary colour (a colour of zero alpha, none
// chosen, counts as white); otherwise the picture is drawn as it is.
uniform sampler2D uColorMap;
uniform vec4 uColor;
uniform vec4 uPrimaryColor;
uniform vec4 uSecondaryColor;
uniform bool uColorize;

varying vec2 vTexCoord;

void main()
{
    vec4 picture = texture2D(uColorMap, vTexCoord);
    vec3 rgb = picture.rgb;
    if (uColorize)
    {
        vec3 primary = uPrimaryColor.a > 0.0 ? uPrimaryColor.rgb : vec3(1.0);
        vec3 secondary = uSecondaryColor.a > 0.0 ? uSecondaryColor.rgb : vec3(1.0);
        rgb = picture.r * primary + picture.g * secondary;
    }
    gl_FragColor = vec4(rgb, picture.a) * uColor;
}
