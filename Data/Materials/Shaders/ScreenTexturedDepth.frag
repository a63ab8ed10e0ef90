// Puts a baked picture back on screen with its own depth: colour from "uColorMap", depth
// from "uHeightMap"; pixels below the alpha reference are left out.
uniform sampler2D uColorMap;
uniform sampler2D uHeightMap;
uniform float uAlphaRef;

varying vec2 vTexCoord;

void main()
{
    vec4 colour = texture2D(uColorMap, vTexCoord);
    if (colour.a < uAlphaRef)
        discard;
    gl_FragColor = colour;
    gl_FragDepth = texture2D(uHeightMap, vTexCoord).r;
}
