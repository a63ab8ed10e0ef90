-- A page over the test page that keeps every event to itself.
objectType = "UIPage"
name = "UITestOverlayPage"
blockEvents = true
drawOrder = 10

elements =
{
    {
        objectType = "UIButton", name = "OverlayButton", localPosition = { -120, 100 },
        action = { name = "OverlayClicked" },
        buttonType = { idleElement = { objectType = "UIImage",
                                       imageType = { sprite = { width = 80, height = 30 } } } },
    },
}
