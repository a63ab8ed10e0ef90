-- A page whose globals name no page class.
objectType = "NoSuchPage"
name = "UITestBrokenPage"
