"""Sizes and places from the window layouts (res/<form>.ui), for the tests
and benchmarks that drive the real program from outside and so cannot ask
its widgets.

  python3 ui_geometry.py FORM            the client area's size: "WIDTH HEIGHT"
  python3 ui_geometry.py FORM WIDGET     a widget's rectangle in the client
                                         area: "LEFT TOP WIDTH HEIGHT"
"""
import pathlib
import sys
import xml.etree.ElementTree as ElementTree

LAYOUTS = pathlib.Path(__file__).resolve().parent.parent / "res"


def _rect(widget):
    rect = widget.find("./property[@name='geometry']/rect")
    if rect is None:
        return None
    return tuple(int(rect.findtext(field)) for field in ("x", "y", "width", "height"))


def _form(form):
    return ElementTree.parse(LAYOUTS / f"{form}.ui").getroot().find("widget")


def client_size(form):
    """The form's geometry, which is its client area: (width, height)."""
    return _rect(_form(form))[2:]


def widget_rect(form, name):
    """A widget's (left, top, width, height) in the client area, through the
    widgets that hold it."""
    def find(parent, left, top):
        for child in parent.findall("widget"):
            rect = _rect(child) or (0, 0, 0, 0)
            if child.get("name") == name:
                return (left + rect[0], top + rect[1]) + rect[2:]
            found = find(child, left + rect[0], top + rect[1])
            if found:
                return found
        return None

    rect = find(_form(form), 0, 0)
    if rect is None:
        raise KeyError(f"no widget {name} in {form}.ui")
    return rect


def main():
    values = widget_rect(*sys.argv[1:3]) if len(sys.argv) > 2 else client_size(sys.argv[1])
    print(*values)


if __name__ == "__main__":
    main()
