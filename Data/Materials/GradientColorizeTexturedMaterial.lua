-- Segment material of the segmented characters: the image, tinted by the primary colour
-- where the mask is red and by the secondary colour where it is green, then by the overall colour.
effects = {
  {
    objectType = 'normal',
    vertexShader = '../Data/Materials/Shaders/GradientColorize.vert',
    fragmentShader = '../Data/Materials/Shaders/GradientColorize.frag',
    blendMode = BlendMode.BlendAlpha,
    positionAttrib = 'aPosition',
    texCoordAttrib = 'aTexCoord',
    parameters = {
      { objectType = 'projViewMatrix', name = 'uProjView', const = true },
      { objectType = 'worldMatrix', name = 'uWorld', const = false },
      { objectType = 'texture', name = 'uColorMap', const = false, value = '../Data/Materials/Textures/White.tga', useMipmapping = false },
      { objectType = 'texture', name = 'uColorizeMap', const = false, value = '../Data/Materials/Textures/White.tga', useMipmapping = false },
      { objectType = 'vec4', name = 'uPrimaryColor', const = false, value = { 1, 1, 1, 1 } },
      { objectType = 'vec4', name = 'uSecondaryColor', const = false, value = { 1, 1, 1, 1 } },
      { objectType = 'vec4', name = 'uColor', const = false, value = { 1, 1, 1, 1 } },
      { objectType = 'bool', name = 'uColorize', const = false, value = false },
    },
  },
}
