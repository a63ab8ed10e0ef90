// The picture tinted by the sprite's colour, then hazed towards the sky: the haze blends
// the horizon colour (at the picture's bottom) into the zenith colour (at its top) and
// covers uFogAmount of the picture.
uniform sampler2D uColorMap;
uniform vec4 uColor;
uniform float uAlphaRef;
uniform vec4 uFogColor1;
uniform vec4 uFogColor2;
uniform float uFogAmount;

varying vec2 vTexCoord;
varying float vHeight;

void main()
{
    vec4 colour = texture2D(uColorMap, vTexCoord) * uColor;
    if (colour.a < uAlphaRef)
        discard;
    vec3 fog = mix(uFogColor1.rgb, uFogColor2.rgb, clamp(vHeight * 0.35, 0.0, 1.0));
    gl_FragColor = vec4(mix(colour.rgb, fog, clamp(uFogAmount, 0.0, 1.0)), colour.a);
}
