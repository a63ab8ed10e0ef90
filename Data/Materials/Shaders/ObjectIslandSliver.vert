// An island block drawn on its own as an object (the held block's preview). Island blocks
// are drawn on smaller quads (4.1 x 2.1 units) than the object's quad (4.61 x 2.7): the
// texture is stretched about the quad's centre so that it keeps the size it has on an
// island.
uniform mat4 uProjView;
uniform mat4 uWorld;

attribute vec4 aPosition;
attribute vec2 aTexCoord;
attribute vec4 aColor;

varying vec2 vTexCoord;
varying vec4 vColor;

const vec2 islandScale = vec2(4.61 / 4.1, 2.7 / 2.1);

void main()
{
    vTexCoord = (aTexCoord - vec2(0.5)) * islandScale + vec2(0.5);
    vColor = aColor;
    gl_Position = uProjView * (uWorld * aPosition);
}
