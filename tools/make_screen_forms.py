#!/usr/bin/env python3
"""Writes the flat and curved screen panel forms (panels/screens/*.ui).

The two forms share most of their structure, so they are described once here
and written out as Qt Designer files; run it again after changing a form:
    python3 tools/make_screen_forms.py
"""
import os
from xml.sax.saxutils import escape

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "panels", "screens")
_counter = {}


def auto(kind):
    _counter[kind] = _counter.get(kind, 0) + 1
    return "%s_%d" % (kind, _counter[kind])


def prop(name, value):
    return (name, value)


def xml_value(v):
    kind, val = v
    if kind == "string":
        return "<string>%s</string>" % escape(val)
    if kind == "fixed":
        return '<string notr="true">%s</string>' % escape(val)
    if kind == "number":
        return "<number>%d</number>" % val
    if kind == "double":
        return "<double>%s</double>" % val
    if kind == "bool":
        return "<bool>%s</bool>" % ("true" if val else "false")
    if kind == "enum":
        return "<enum>%s</enum>" % val
    if kind == "set":
        return "<set>%s</set>" % val
    if kind == "size":
        return "<size><width>%d</width><height>%d</height></size>" % val
    if kind == "rect":
        return "<rect><x>0</x><y>0</y><width>%d</width><height>%d</height></rect>" % val
    if kind == "font":
        return "<font><family>OmbraSans</family><pointsize>10</pointsize></font>"
    if kind == "icon":
        return '<iconset><normaloff>%s</normaloff>%s</iconset>' % (val, val)
    raise ValueError(kind)


S = lambda t: ("string", t)
F = lambda t: ("fixed", t)
N = lambda n: ("number", n)
B = lambda b: ("bool", b)
E = lambda e: ("enum", e)


class W:
    def __init__(self, cls, name, props=None, layout=None, extra=""):
        self.cls, self.name, self.props, self.layout, self.extra = cls, name, props or [], layout, extra

    def xml(self, ind):
        p = " " * ind
        out = ['%s<widget class="%s" name="%s">' % (p, self.cls, self.name)]
        for k, v in self.props:
            std = ' stdset="0"' if k in ("accessibleName",) and False else ""
            out.append('%s <property name="%s"%s>%s</property>' % (p, k, std, xml_value(v)))
        if self.extra:
            out.append(self.extra.replace("\n", "\n" + p + " ") if False else p + " " + self.extra)
        if self.layout:
            out.append(self.layout.xml(ind + 1))
        out.append("%s</widget>" % p)
        return "\n".join(out)


class Spacer:
    def __init__(self, horizontal=True, fixed=False, w=40, h=20):
        self.name = auto("spacer")
        self.horizontal, self.fixed, self.w, self.h = horizontal, fixed, w, h

    def xml(self, ind):
        p = " " * ind
        orient = "Qt::Horizontal" if self.horizontal else "Qt::Vertical"
        policy = "QSizePolicy::Fixed" if self.fixed else "QSizePolicy::Expanding"
        return ('%s<spacer name="%s">\n%s <property name="orientation"><enum>%s</enum></property>\n'
                '%s <property name="sizeType"><enum>%s</enum></property>\n'
                '%s <property name="sizeHint" stdset="0"><size><width>%d</width><height>%d</height></size></property>\n'
                '%s</spacer>') % (p, self.name, p, orient, p, policy, p, self.w, self.h, p)


class L:
    """A layout; items are (child, attrs) with attrs like 'row="0" column="1"'."""

    def __init__(self, cls, items, spacing=None, margins=None, hspacing=None, vspacing=None):
        self.cls, self.items = cls, items
        self.spacing, self.margins, self.hspacing, self.vspacing = spacing, margins, hspacing, vspacing
        self.name = auto(cls[1:].lower())

    def xml(self, ind):
        p = " " * ind
        out = ['%s<layout class="%s" name="%s">' % (p, self.cls, self.name)]
        if self.spacing is not None:
            out.append('%s <property name="spacing"><number>%d</number></property>' % (p, self.spacing))
        if self.hspacing is not None:
            out.append('%s <property name="horizontalSpacing"><number>%d</number></property>' % (p, self.hspacing))
        if self.vspacing is not None:
            out.append('%s <property name="verticalSpacing"><number>%d</number></property>' % (p, self.vspacing))
        if self.margins is not None:
            for side, m in zip(("left", "top", "right", "bottom"), self.margins):
                out.append('%s <property name="%sMargin"><number>%d</number></property>' % (p, side, m))
        for it in self.items:
            child, attrs = it if isinstance(it, tuple) else (it, "")
            out.append("%s <item%s>" % (p, (" " + attrs) if attrs else ""))
            out.append(child.xml(ind + 2))
            out.append("%s </item>" % p)
        out.append("%s</layout>" % p)
        return "\n".join(out)


def frame(name, layout, framed=True, extra_props=None):
    props = []
    if framed:
        props += [("frameShape", E("QFrame::StyledPanel")), ("frameShadow", E("QFrame::Raised"))]
    else:
        props += [("frameShape", E("QFrame::NoFrame"))]
    return W("QFrame", name, props + (extra_props or []), layout)


def hbox(items, spacing=0, margins=(0, 0, 0, 0)):
    return L("QHBoxLayout", items, spacing, margins)


def vbox(items, spacing=None, margins=None):
    return L("QVBoxLayout", items, spacing, margins)


def label(name, text=None, w100=False, fixed=False, props=None):
    ps = []
    if w100:
        ps.append(("minimumSize", ("size", (100, 0))))
    if text is not None:
        ps.append(("text", F(text) if fixed else S(text)))
    return W("QLabel", name, ps + (props or []))


def unit(name, text):
    return W("QLabel", name, [("minimumSize", ("size", (30, 0))), ("text", S(text))])


def slider(name, maximum=100, value=0):
    ps = []
    if maximum is not None:
        ps.append(("maximum", N(maximum)))
    if value:
        ps.append(("value", N(value)))
    ps.append(("orientation", E("Qt::Horizontal")))
    return W("QSlider", name, ps)


def spin(name, minimum=None, value=None):
    ps = []
    if minimum is not None:
        ps.append(("minimum", ("double", minimum)))
    if value is not None:
        ps.append(("value", ("double", value)))
    return W("QDoubleSpinBox", name, ps)


def numeric(frame_name, pair, unit_name, unit_text, smax=100, svalue=0, smin=None, sval=None):
    return frame(frame_name, hbox([slider("slider_" + pair, smax, svalue), spin("spinBox_" + pair, smin, sval),
                                   unit(unit_name, unit_text)], 10))


def switch(name, text="On", checked=False):
    ps = [("accessibleName", S("checkbox_switch")), ("text", S(text))]
    if checked:
        ps.append(("checked", B(True)))
    return W("QCheckBox", name, ps)


def tick(name, text, checked=False, props=None):
    ps = [("text", S(text))] + (props or [])
    if checked:
        ps.append(("checked", B(True)))
    return W("QCheckBox", name, ps)


def color_button(name):
    return W("QPushButton", name, [("minimumSize", ("size", (24, 24))), ("maximumSize", ("size", (24, 24))),
                                   ("accessibleName", S("pushbutton_color")), ("text", S(""))])


def form_rows(name, rows, margins=(10, 10, 10, 25), hs=20, vs=10):
    items = []
    for r, (lab, field) in enumerate(rows):
        if lab is None and field is None:
            continue
        if lab is not None and field is None:
            items.append((lab, 'row="%d" column="0"' % r))
        elif lab is None:
            items.append((field, 'row="%d" column="0" colspan="2"' % r))
        else:
            items.append((lab, 'row="%d" column="0"' % r))
            items.append((field, 'row="%d" column="1"' % r))
    return frame(name, L("QFormLayout", items, None, margins, hs, vs))


def expand_button(name):
    return W("QToolButton", name, [("accessibleName", S("expand_item")), ("text", S("")), ("checkable", B(True)),
                                   ("autoRaise", B(True)), ("arrowType", E("Qt::NoArrow"))])


def expand_button_fixed(name):
    return W("QToolButton", name, [("accessibleName", S("expand_item")), ("text", F("")), ("checkable", B(True)),
                                   ("autoRaise", B(True)), ("arrowType", E("Qt::NoArrow"))])


def title(frame_name, key, text, extra=None, right=10, fixed_expand=False):
    items = [(expand_button_fixed if fixed_expand else expand_button)("toolButton_" + key),
             W("QToolButton", "toolButton_Text" + key, [("text", S(text)), ("checkable", B(True)),
                                                        ("autoRaise", B(True))]),
             Spacer()]
    if extra:
        items.append(extra)
    return frame(frame_name, hbox(items, 0, (2, 2, right, 2)))


def table(name, columns, section_size=None):
    cols = "".join('<column><property name="text"><string>%s</string></property></column>' % c for c in columns)
    attrs = ('<attribute name="horizontalHeaderVisible"><bool>false</bool></attribute>'
             '<attribute name="horizontalHeaderCascadingSectionResizes"><bool>true</bool></attribute>')
    if section_size:
        attrs += '<attribute name="horizontalHeaderDefaultSectionSize"><number>%d</number></attribute>' % section_size
    attrs += ('<attribute name="horizontalHeaderStretchLastSection"><bool>true</bool></attribute>'
              '<attribute name="verticalHeaderVisible"><bool>false</bool></attribute>')
    return W("QTableWidget", name, [("minimumSize", ("size", (0, 90))), ("font", ("font", None))], None,
             attrs + cols)


def combo(name, items, min_width=None):
    its = "".join('<item><property name="text"><string>%s</string></property></item>' % escape(i) for i in items)
    ps = [("minimumSize", ("size", (min_width, 0)))] if min_width else []
    return W("QComboBox", name, ps, None, its)


def readout(name, width):
    return W("QLineEdit", name, [("maximumSize", ("size", (width, 16777215))), ("minimumSize", ("size", (width, 0))),
                                 ("text", S("-")), ("alignment", ("set", "Qt::AlignCenter")), ("readOnly", B(True))])


ASPECTS = ["4:3", "16:9", "16:10", "17:9", "2.35:1", "1:1", "Custom"]
GRAPHS = ["None", "Screen brightness", "Pixel size", "Pixel depth"]


def wall_grid(name):
    def rb(n, t, checked=False):
        ps = [("text", S(t))] + ([("checked", B(True))] if checked else [])
        return W("QRadioButton", n, ps)
    return frame(name, L("QGridLayout", [
        (rb("radioButton_WallLeft", "Left"), 'row="1" column="0"'),
        (rb("radioButton_WallRight", "Right"), 'row="1" column="1"'),
        (rb("radioButton_WallFloor", "Floor"), 'row="1" column="2"'),
        (rb("radioButton_WallFront", "Front"), 'row="0" column="0"'),
        (rb("radioButton_WallBack", "Back"), 'row="0" column="1"'),
        (rb("radioButton_WallCeiling", "Ceiling", True), 'row="0" column="2"'),
    ], 5, (0, 0, 0, 0)))


def color_row(default_tip_icon=True):
    tool = W("QToolButton", "toolButton_DefaultScreenColor",
             [("toolTip", S("Default color")), ("text", S("...")),
              ("icon", ("icon", ":/res/Icons/slider_handle.png")), ("autoRaise", B(True))])
    return frame("frame_ScreenColor", hbox([color_button("pushButton_ScreenColor"), tool, Spacer()], 5, (0, 0, 10, 0)))


def analyze(curved):
    add = W("QToolButton", "toolButton_AddFitTexture", [("accessibleName", S("add_item")), ("text", S("")),
                                                         ("autoRaise", B(True))])
    dele = W("QToolButton", "toolButton_DelFitTexture", [("accessibleName", S("del_item")), ("text", S("")),
                                                          ("autoRaise", B(True))])
    blended = tick("checkBox_TextureBlended", "Blended")
    visible = tick("checkBox_FitTextureOn", "VIsible" if curved else "Visible", False,
                   [("accessibleName", S("")), ("iconSize", ("size", (16, 16)))])
    if curved:
        grid = L("QGridLayout", [(add, 'row="0" column="0"'), (dele, 'row="0" column="1"'),
                                 (Spacer(), 'row="0" column="2"'), (blended, 'row="0" column="3"'),
                                 (visible, 'row="0" column="4"')], None, (0, 0, 0, 0), 5, 5)
    else:
        grid = L("QGridLayout", [(add, 'row="0" column="0"'), (dele, 'row="0" column="1"'),
                                 (Spacer(), 'row="0" column="3"'), (blended, 'row="0" column="4"'),
                                 (visible, 'row="0" column="5"')], None, (0, 0, 0, 0), 10, 5)
    blend_label = label("label_81" if curved else "label_21", "Blending image", True)
    f14 = frame("frame_14", vbox([
        frame("frame_7" if curved else "frame_16", L("QFormLayout", [(blend_label, 'row="0" column="0"')], None,
                                                      (0, 0, 0, 5), 5, 0)),
        frame("frame_FitTexture", grid),
        W("QLineEdit", "lineEdit_FitTextureFile", [("text", S("<Empty>")), ("readOnly", B(True))]),
    ]))
    rw = 100 if curved else 120
    graph_combo = frame("frame_23", hbox([combo("comboBox_AnalyzeGraph", GRAPHS, 70 if curved else None)], 0,
                                         (0, 0, 2, 5)))
    rows = {
        1: (label("label_49" if curved else "label_56", "Graph"),
            switch("checkBox_GraphOn", "Graph On" if curved else "Graph on")),
        (3 if curved else 2): (None, graph_combo),
        (4 if curved else 3): (label("label_82" if curved else "label_22", "Pick point"),
                               switch("checkBox_PickPointOn", "Pick point on" if curved else "Pick on on")),
        5: (label("label_48" if curved else "label_44", "For all projectors:"), None),
        6: (label("label_35", "Luminance", True),
            frame("frame_18", hbox([readout("lineEdit_Luminance", rw), label("label_37", "nit"), Spacer()], 5))),
        7: (label("label_36", "Illuminance", True),
            frame("frame_19", hbox([readout("lineEdit_Illuminance", rw), label("label_40", "lx"), Spacer()], 5))),
    }
    rowlist = [rows.get(i, (None, None)) for i in range(8)]
    f15 = form_rows("frame_15", rowlist, None, None, None)
    f15.layout.margins = None
    fixed200 = [("minimumSize", ("size", (200, 0))), ("maximumSize", ("size", (200, 16777215)))]
    tables = frame("frame_12" if curved else "frame_11", vbox([
        frame("frame_21" if curved else "frame_20",
              hbox([label("label_68" if curved else "label_39", "Luminance for each projector", props=fixed200),
                    Spacer()], 5, (0, 5, 0, 0))),
        table("tableWidget_Brightness", ["Name", "Luminance", "Illuminance"], 95),
        frame("frame_25" if curved else "frame_21",
              hbox([label("label_70" if curved else "label_52", "Depth for each projector", props=fixed200),
                    Spacer()], 5, (0, 5, 0, 0))),
        table("tableWidget_DepthAnalyze", ["Name", "Depth"]),
        label("label_41", "Click the specified point in the screen"),
    ], 10, (10, 5, 10, 10)))
    return frame("frame_AnalyzeEdit", vbox([f14, f15, tables], 2, (2, 2, 2, 2)))


def position(curved):
    rot = "Rotate" if curved else "Rot"
    degs = ["label_20", "label_21", "label_22"] if curved else ["label_24", "label_25", "label_26"]
    ymax = 99 if curved else 100
    rows = [
        (label("label_2", "X", True, curved), numeric("frame", "PosX", "label_UnitLen", "m", 100, 50, -99)),
        (label("label_3", "Y", True, curved), numeric("frame_2", "PosY", "label_UnitLen_2", "m", ymax, 0, -99)),
        (label("label_4", "Z", True, curved), numeric("frame_3", "PosZ", "label_UnitLen_3", "m", 100, 50, -99)),
        (label("label_5", "Rotate X", True), numeric("frame_4", rot + "X", degs[0], "deg", 100, 50, -99)),
        (label("label_6", "Rotate Y", True), numeric("frame_5", rot + "Y", degs[1], "deg", 100, 50, -99)),
        (label("label_7", "Rotate Z", True), numeric("frame_6", rot + "Z", degs[2], "deg", 100, 50, -99)),
        (label("label_42" if curved else "label_15", "Stick to Wall" if curved else "Stick to wall"),
         tick("checkBox_StickToWall", "Enabled", True)),
        (None, wall_grid("frame_13" if curved else "frame_12")),
    ]
    return form_rows("frame_PositionEdit", rows)


def shape(curved):
    if curved:
        rows = [
            (label("label_9", "Aspect ratio", True), combo("comboBox_AspectRatio", ASPECTS)),
            (label("label_10", "Radius", True), numeric("frame_8", "Radius", "label_UnitLen_4", "m", None)),
            (label("label_18", "Extent"), numeric("frame_17", "Extent", "label_deg", "deg", None)),
            (label("label_11", "Width", True), numeric("frame_9", "Width", "label_UnitLen_5", "m", None)),
            (label("label_12", "Height", True), numeric("frame_10", "Height", "label_UnitLen_9", "m", None)),
        ]
    else:
        diag = frame("frame_7", hbox([
            W("QLineEdit", "lineEdit_D", [("minimumSize", ("size", (60, 0))), ("maximumSize", ("size", (60, 16777215))),
                                          ("text", S("299.52"))]),
            label("label_11", "inch"), Spacer()], 10))
        rows = [
            (label("label_9", "Aspect ratio", True), combo("comboBox_AspectRatio", ASPECTS)),
            (label("label_10", "Diagonal", True), diag),
            (label("label_12", "Width", True), numeric("frame_8", "Width", "label_UnitLen_4", "m", 100, 70, None, 8.0)),
            (label("label_13", "Height", True),
             numeric("frame_9", "Height", "label_UnitLen_5", "m", 100, 70, None, 4.5)),
        ]
    return form_rows("frame_ShapeEdit", rows)


def prop_section(curved):
    gap = lambda: Spacer(True, True)
    grid = frame("frame_16" if curved else "frame_17",
                 hbox([switch("checkBox_GridLineOn"), gap(), color_button("pushButton_GridLineColor"), Spacer()], 5))
    border = frame("frame_28", hbox([switch("checkBox_ScreenBorder"), gap(), color_button("pushButton_BorderColor"),
                                     Spacer()], 5))
    rear = frame("frame_20" if curved else "frame_13", hbox([switch("checkBox_RearProjection"), Spacer()], 5))
    gain = frame("frame_22", hbox([W("QLineEdit", "lineEdit_ScreenGain", [
        ("minimumSize", ("size", (100, 0))), ("maximumSize", ("size", (100, 16777215))), ("text", S("1.0")),
        ("alignment", ("set", "Qt::AlignCenter"))]), Spacer()], 5))
    type_row = (label("label", "Type"), W("QLabel", "label_ObjType", [("text", S(""))]))
    if curved:
        rows = [type_row,
                (label("label_14", "Grid Lines", True), grid),
                (label("label_24", "Border"), border),
                (label("label_16", "See through"), switch("checkBox_SeeThrough", checked=True)),
                (label("label_25", "Rear projection"), rear),
                (label("label_34", "Screen gain", True), gain),
                (label("label_43", "Color"), color_row())]
    else:
        rows = [type_row,
                (label("label_17", "Grid lines", True), grid),
                (label("label_68", "Border"), border),
                (label("label_19", "See through", True), switch("checkBox_SeeThrough", checked=True)),
                (label("label_32", "Size label "), switch("checkBox_SizeLabel")),
                (label("label_70", "Rear projection"), rear),
                (label("label_34", "Screen gain", True), gain),
                (label("label_16", "Color"), color_row())]
    return form_rows("frame_PropertyEdit", rows)


def build(curved):
    _counter.clear()
    cls = "CurvedScreenWidget" if curved else "FlatScreenWidget"
    lock = tick("checkBox_PositionLock", "Lock")
    fit = W("QPushButton", "pushButton_Fit", [("accessibleName", S("pushButton_title")), ("text", S("Fit"))])
    start = W("QPushButton", "pushButton_StartLayoutAssist", [("accessibleName", S("pushButton_title")),
                                                             ("text", S("Start")), ("flat", B(False))])
    # The layout-assist section widget goes into this frame at run time.
    host = frame("frame_LayoutHost", vbox([], 0, (0, 0, 0, 0)), False)
    contents = W("QWidget", "scrollAreaWidgetContents", [], vbox([
        title("frame_PositionTitle", "Position", "Position", lock, fixed_expand=curved),
        position(curved),
        title("frame_ShapeTitle", "Shape", "Shape", fit, fixed_expand=curved),
        shape(curved),
        title("frame_PropertyTitle", "Property", "Property", None, 2 if curved else 10, fixed_expand=curved),
        prop_section(curved),
        title("frame_AnalyzeTitle", "Analyze", "Analyze", fixed_expand=curved),
        analyze(curved),
        title("frame_LayoutTitle", "Layout", "Layout Assist", start, fixed_expand=curved),
        host,
        Spacer(False, False, 20, 40),
    ], 1, (0, 0, 0, 20)))
    scroll = W("QScrollArea", "scrollArea", [("frameShape", E("QFrame::NoFrame")), ("widgetResizable", B(True))],
               None, contents.xml(0).replace("\n", "\n   "))
    body = frame("frame_Body", vbox([scroll], 0, (0, 0, 0, 0)))
    root = W("QWidget", cls, [("geometry", ("rect", (362, 623 if curved else 517))), ("font", ("font", None)),
                              ("windowTitle", S("Form"))], vbox([body], 0, (0, 0, 0, 0)))
    text = ('<?xml version="1.0" encoding="UTF-8"?>\n<ui version="4.0">\n <class>%s</class>\n%s\n'
            ' <resources/>\n <connections/>\n</ui>\n') % (cls, root.xml(1))
    with open(os.path.join(ROOT, cls + ".ui"), "w") as f:
        f.write(text)


if __name__ == "__main__":
    build(False)
    build(True)
