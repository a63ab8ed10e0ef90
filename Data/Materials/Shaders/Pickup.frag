// A pickup's picture. Two-colour pictures (blue 0) hold the weight of the item's primary
// colour in red and of its secondary colour in green; other pictures keep their own
// colours. A colour of zero alpha (none chosen) counts as white.
uniform sampler2D uColorMap;
uniform vec4 uColor;
uniform vec4 uPrimaryColor;
uniform vec4 uSecondaryColor;
uniform float uAlphaRef;

varying vec2 vTexCoord;

void main()
{
    vec4 picture = texture2D(uColorMap, vTexCoord);
    vec3 primary = uPrimaryColor.a > 0.0 ? uPrimaryColor.rgb : vec3(1.0);
    vec3 secondary = uSecondaryColor.a > 0.0 ? uSecondaryColor.rgb : vec3(1.0);
    vec3 twoColour = picture.r * primary + picture.g * secondary;
    vec3 rgb = picture.b > 0.0 ? picture.rgb : twoColour;
    vec4 colour = vec4(rgb, picture.a) * uColor;
    if (colour.a < uAlphaRef)
        discard;
    gl_FragColor = colour;
}
