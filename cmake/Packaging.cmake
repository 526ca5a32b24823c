# The Debian package, made in a build folder by `cpack -G DEB`. The libraries the
# programs link come from the binaries themselves (dpkg-shlibdeps, in dpkg-dev); what
# the program needs without linking it is named here.

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quorvane)
set(CPACK_PACKAGE_CONTACT "Quorvane maintainers <maintainers@quorvane.example>")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://www.quorvane.example/")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "lay a watermark over product photos")
set(CPACK_PACKAGE_DESCRIPTION [[
Quorvane is a desktop tool for people who sell in online shops: it lays a
watermark picture over a product photo, lets you set the watermark's
transparency and size with two sliders and place it by dragging, and saves
the composition. JPEG, PNG, GIF and BMP photos can be opened.

The command-line tool quorvane-batch watermarks whole folders of photos on
all processor cores; quorvane-compose does one photo as the editor saves it.]])
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# What the program loads without linking it, which dpkg-shlibdeps cannot see: a font
# with the Chinese characters of the window's texts, and Qt's Chinese translations for
# its own dialogs. The X11 display plugin comes with libqt6gui6, which the binaries do
# link; Wayland's is recommended, without it Qt falls back to X11. The libraries linked
# for HEIF, WebP and the invisible mark's reader are named too, so that the package asks for
# them even where dpkg-shlibdeps is not run: libheif1 brings the HEVC (libde265) and AV1
# (dav1d) decoders that HEIC and AVIF photos need.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "fonts-noto-cjk | fonts-arphic-uming, qt6-translations-l10n, libheif1, libwebp7, libwebpmux3, libwebpdemux2, libfftw3-single3")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")

include(CPack)
