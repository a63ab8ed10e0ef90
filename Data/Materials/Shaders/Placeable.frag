// A placeable's picture: red holds the light and shade, green the weight of the item's
// primary colour and blue the weight of its secondary colour; what the two weights leave
// is painted white (glass, light). With uColorize off both colours count as white, so the
// picture shows in its shades alone. uColor carries the health state's tint.
uniform sampler2D uColorMap;
uniform vec4 uColor;
uniform vec4 uPrimaryColor;
uniform vec4 uSecondaryColor;
uniform bool uColorize;
uniform float uAlphaRef;

varying vec2 vTexCoord;

void main()
{
    vec4 picture = texture2D(uColorMap, vTexCoord);
    vec3 primary = uColorize ? uPrimaryColor.rgb : vec3(1.0);
    vec3 secondary = uColorize ? uSecondaryColor.rgb : vec3(1.0);
    float unpainted = max(0.0, 1.0 - picture.g - picture.b);
    vec3 paint = picture.g * primary + picture.b * secondary + unpainted * vec3(1.0);
    vec4 colour = vec4(picture.r * paint, picture.a) * uColor;
    if (colour.a < uAlphaRef)
        discard;
    gl_FragColor = colour;
}
