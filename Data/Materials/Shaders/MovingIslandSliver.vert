// A quad of a ship drawn from one stamp (a block, a hole mark or a rim), relative to the
// ship and moved by the batch's world matrix. The stamp is centred on the ship, so the
// quad's own position gives where it lies on the stamp's height map: "uScreenSize" holds
// the stamp's size here, and "uFlipHeightMapHorizontally" mirrors the map with the stamp.
uniform mat4 uProjView;
uniform mat4 uWorld;
uniform vec2 uScreenSize;
uniform bool uFlipHeightMapHorizontally;

attribute vec4 aPosition;
attribute vec2 aTexCoord;
attribute vec4 aColor;

varying vec2 vTexCoord;
varying vec4 vColor;
varying vec2 vStampCoord;

void main()
{
    vTexCoord = aTexCoord;
    vColor = aColor;
    vec2 onStamp = aPosition.xy / uScreenSize + vec2(0.5, 0.5);
    if (uFlipHeightMapHorizontally)
        onStamp.x = 1.0 - onStamp.x;
    vStampCoord = onStamp;
    gl_Position = uProjView * (uWorld * aPosition);
}
