"""Counts the pixels of one colour in a widget's rectangle in a window's
client area, as the X server has them: python3 window_pixels.py WINDOW FORM
WIDGET RRGGBB, the rectangle and the client area's size as the layout of
FORM has them. The client area is found inside the window from its size, the
frame being as wide on the left, right and bottom (a frame that wine draws
itself, with no window manager)."""
import pathlib
import sys

try:
    import Xlib.display
except ImportError:  # Debian's python3-xlib, for an interpreter of another prefix
    sys.path.append("/usr/lib/python3/dist-packages")
    import Xlib.display
import Xlib.X

sys.path.append(str(pathlib.Path(__file__).resolve().parent.parent.parent / "scripts"))
import ui_geometry  # noqa: E402


def main():
    window, form, widget = int(sys.argv[1], 0), sys.argv[2], sys.argv[3]
    colour = int(sys.argv[4], 16)
    client_width, client_height = ui_geometry.client_size(form)
    left, top, width, height = ui_geometry.widget_rect(form, widget)
    display = Xlib.display.Display()
    drawable = display.create_resource_object("window", window)
    geometry = drawable.get_geometry()
    border = (geometry.width - client_width) // 2
    x = border + left
    y = geometry.height - border - client_height + top
    image = drawable.get_image(x, y, width, height, Xlib.X.ZPixmap, 0xFFFFFFFF)
    data = image.data
    count = sum(1 for i in range(0, len(data), 4)
                if (data[i + 2] << 16 | data[i + 1] << 8 | data[i]) == colour)
    print(count)


if __name__ == "__main__":
    main()
