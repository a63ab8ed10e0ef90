// A sprite that brightens as the player comes near: up to uGlow more light within
// uGlowRadius of the player's centre (uPlayerPos), fading out linearly with the distance.
uniform sampler2D uColorMap;
uniform vec4 uColor;
uniform float uAlphaRef;
uniform vec3 uPlayerPos;
uniform float uGlowRadius;
uniform float uGlow;

varying vec2 vTexCoord;
varying vec2 vWorldPos;

void main()
{
    vec4 colour = texture2D(uColorMap, vTexCoord) * uColor;
    if (colour.a < uAlphaRef)
        discard;
    float near = 1.0 - clamp(distance(vWorldPos, uPlayerPos.xy) / max(uGlowRadius, 0.001), 0.0, 1.0);
    gl_FragColor = vec4(min(colour.rgb * (1.0 + uGlow * near), vec3(1.0)), colour.a);
}
