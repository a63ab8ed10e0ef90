// A cloud from a few crossing waves in world space, drifting with time.
uniform float uTime;
uniform vec2 uTopLeft;
uniform vec2 uBottomRight;
uniform vec4 uColor;

varying vec2 vTexCoord;

void main()
{
    vec2 world = mix(uTopLeft, uBottomRight, vTexCoord);
    float wave = sin(world.x * 0.35 + uTime * 0.6) * sin(world.y * 0.45 - uTime * 0.4);
    wave += sin((world.x + world.y) * 0.21 + uTime * 0.3);
    float cloud = 0.8 + 0.1 * wave;
    gl_FragColor = vec4(uColor.rgb * (0.9 + 0.1 * wave), uColor.a * cloud);
}
