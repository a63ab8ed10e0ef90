objectType = 'ValueDisplayEffect'
name = 'Value'
minVerticalSize = 0.5
maxVerticalSize = 1
maxFloatOffset = 1
maxDamage = 100
maxFadeTime = 1
timeToAddDamage = 0.5
maxMoney = 100
normalDamageColor = { 1, 1, 1, 1 }
fireDamageColor = { 1, 0.5, 0, 1 }
chemicalDamageColor = { 0, 1, 0, 1 }
healingColor = { 0, 1, 0.5, 1 }
moneyColor = { 1, 1, 0, 1 }
font = { name = 'F', description = 'F.fnt', atlas = 'F.tga' }
