objectType = 'ItemDisplayEffect'
name = 'Items'
scale = 0.02
maxFloatOffset = 1
maxFadeTime = 2
itemDisplayTime = 2
normalColor = { 1, 1, 1, 1 }
font = { name = 'F', description = 'F.fnt', atlas = 'F.tga' }
