// The gas amount inside the hole's inner disc, easing back to full gas (1.0, which leaves
// the texture as it is under minimum blending) toward the rim.
varying vec2 vTexCoord;
varying float vGasAmount;

void main()
{
    float r = length(vTexCoord - vec2(0.5, 0.5));
    float value = mix(vGasAmount, 1.0, smoothstep(0.3, 0.5, r));
    gl_FragColor = vec4(value, value, value, value);
}
