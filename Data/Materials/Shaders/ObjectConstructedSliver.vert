// A built block drawn on its own as an object (the held block's preview): one quad placed
// by its world matrix, with the block's texture and the quad's vertex colour.
uniform mat4 uProjView;
uniform mat4 uWorld;

attribute vec4 aPosition;
attribute vec2 aTexCoord;
attribute vec4 aColor;

varying vec2 vTexCoord;
varying vec4 vColor;

void main()
{
    vTexCoord = aTexCoord;
    vColor = aColor;
    gl_Position = uProjView * (uWorld * aPosition);
}
