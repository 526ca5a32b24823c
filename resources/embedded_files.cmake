# The embedded files: accessor name, then file under images/. Read by CMakeLists.txt (to
# rebuild when a file changes) and by embed_files.cmake (to write the arrays).
set(QUORVANE_EMBEDDED_FILES
  BackgroundImage              background.jpg
  CloseButtonNormalImage       close_normal.png
  CloseButtonHoverImage        close_hover.png
  CloseButtonPressedImage      close_pressed.png
  MinimiseButtonNormalImage    minimise_normal.png
  MinimiseButtonHoverImage     minimise_hover.png
  MinimiseButtonPressedImage   minimise_pressed.png
  NavIconWatermark             nav_watermark.ico
  NavIconShop                  nav_shop.ico
  WindowIcon                   window_icon.ico
  SizeGripImage                size_grip.png
  NavHoverOverlay              nav_hover_overlay.png
  NavPressedOverlay            nav_pressed_overlay.png
  SampleWatermarkImage         sample_watermark.png
)
