uniform sampler2D uTexture;
uniform vec4 uColor;

varying vec2 vTexCoord;

void main()
{
    gl_FragColor = texture2D(uTexture, vTexCoord) * uColor;
}
