-- A page over the test page that lets events through to it.
objectType = "UIPage"
name = "UITestSharedPage"
drawOrder = 5

elements =
{
    {
        objectType = "UIButton", name = "SharedButton", localPosition = { -120, 100 },
        action = { name = "SharedClicked" },
        buttonType = { idleElement = { objectType = "UIImage",
                                       imageType = { sprite = { width = 80, height = 30 } } } },
    },
}
