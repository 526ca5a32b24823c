# The embedded files: accessor name, then the file's path inside resources/. Read by
# CMakeLists.txt (to rebuild when a file changes) and by embed_files.cmake (to write the
# arrays).
set(QUORVANE_EMBEDDED_FILES
  BackgroundImage              images/background.jpg
  CloseButtonNormalImage       images/close_normal.png
  CloseButtonHoverImage        images/close_hover.png
  CloseButtonPressedImage      images/close_pressed.png
  MinimiseButtonNormalImage    images/minimise_normal.png
  MinimiseButtonHoverImage     images/minimise_hover.png
  MinimiseButtonPressedImage   images/minimise_pressed.png
  NavIconWatermark             images/nav_watermark.ico
  NavIconShop                  images/nav_shop.ico
  WindowIcon                   images/window_icon.ico
  SizeGripImage                images/size_grip.png
  NavHoverOverlay              images/nav_hover_overlay.png
  NavPressedOverlay            images/nav_pressed_overlay.png
  SampleWatermarkImage         images/sample_watermark.png
  SkinStyleSheet               skin/quorvane.qss
)
