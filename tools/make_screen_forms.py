#!/usr/bin/env python3
"""Writes the screen panel forms (panels/screens/*.ui).

The forms share one template (title bars, Position, Shape, Property and
Analyze sections, the host frame of the layout-assist section), so the
template is written once here and each form is a data entry in FORMS: its
rows, wall radios, texts and the object names its Part gives. A new form is
a new entry; run the script again after changing one:
    python3 tools/make_screen_forms.py [ClassName ...]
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
    """rows: (label, field) or (None, field, "field") for a field in the field
    column without a label; a field alone otherwise spans both columns."""
    items = []
    for r, row in enumerate(rows):
        lab, field = row[0], row[1]
        if lab is None and field is None:
            continue
        if lab is not None and field is None:
            items.append((lab, 'row="%d" column="0"' % r))
        elif lab is None and len(row) > 2 and row[2] == "field":
            items.append((field, 'row="%d" column="1"' % r))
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


def radio(name, text, checked=False):
    ps = [("text", S(text))] + ([("checked", B(True))] if checked else [])
    return W("QRadioButton", name, ps)


def color_row():
    tool = W("QToolButton", "toolButton_DefaultScreenColor",
             [("toolTip", S("Default color")), ("text", S("...")),
              ("icon", ("icon", ":/res/Icons/slider_handle.png")), ("autoRaise", B(True))])
    return frame("frame_ScreenColor", hbox([color_button("pushButton_ScreenColor"), tool, Spacer()], 5, (0, 0, 10, 0)))


# --- rows as data ------------------------------------------------------------
#
# A row is (label, field) or (None, field, "field"). A label is
# (name, text[, min 100[, untranslated]]). A field is a tuple whose first
# word names its kind:
#   ("num", frame, pair, unit label, unit text[, slider max, slider value,
#    spin minimum, spin value])      slider_<pair>, spinBox_<pair>, unit
#   ("tick", name, text[, checked])  plain check box
#   ("switch", name[, text, checked]) on/off switch
#   ("combo", name, items)
#   ("walls", frame, [(radio, text, row, column, checked), ...][, grid])
#   ("checks", frame, [(box, text, row, column, checked), ...])  grid of boxes
#    grid: dict(hspacing=, vspacing=, stretch=(row, column)); default spacing 5
#   ("edit", frame, line edit, width, text, unit label, unit text)
#   ("switch_color", frame, switch, colour button)
#   ("switch_row", frame, switch)
#   ("gain", frame)   ("color",)   ("type",)


def make_label(desc):
    if desc is None:
        return None
    name, text = desc[0], desc[1]
    return label(name, text, len(desc) > 2 and desc[2], len(desc) > 3 and desc[3])


def make_field(desc):
    if desc is None:
        return None
    kind, a = desc[0], desc[1:]
    if kind == "num":
        return numeric(*a)
    if kind == "tick":
        return tick(a[0], a[1], len(a) > 2 and a[2])
    if kind == "switch":
        return switch(*a)
    if kind == "combo":
        return combo(a[0], a[1])
    if kind in ("walls", "checks"):
        make = radio if kind == "walls" else (lambda n, t, c: tick(n, t, c))
        grid = a[2] if len(a) > 2 else {}
        items = [(make(n, t, c), 'row="%d" column="%d"' % (r, col)) for n, t, r, col, c in a[1]]
        if "stretch" in grid:
            items.append((Spacer(), 'row="%d" column="%d"' % grid["stretch"]))
        if "hspacing" in grid:
            return frame(a[0], L("QGridLayout", items, None, (0, 0, 0, 0), grid["hspacing"], grid["vspacing"]))
        return frame(a[0], L("QGridLayout", items, 5, (0, 0, 0, 0)))
    if kind == "edit":
        frame_name, edit, width, text, unit_name, unit_text = a
        return frame(frame_name, hbox([
            W("QLineEdit", edit, [("minimumSize", ("size", (width, 0))),
                                  ("maximumSize", ("size", (width, 16777215))), ("text", S(text))]),
            label(unit_name, unit_text), Spacer()], 10))
    if kind == "switch_color":
        return frame(a[0], hbox([switch(a[1]), Spacer(True, True), color_button(a[2]), Spacer()], 5))
    if kind == "switch_row":
        return frame(a[0], hbox([switch(a[1]), Spacer()], 5))
    if kind == "gain":
        return frame(a[0], hbox([W("QLineEdit", "lineEdit_ScreenGain", [
            ("minimumSize", ("size", (100, 0))), ("maximumSize", ("size", (100, 16777215))), ("text", S("1.0")),
            ("alignment", ("set", "Qt::AlignCenter"))]), Spacer()], 5))
    if kind == "color":
        return color_row()
    if kind == "type":
        return W("QLabel", "label_ObjType", [("text", S(""))])
    raise ValueError(kind)


def section(name, rows):
    return form_rows(name, [(make_label(r[0]), make_field(r[1])) + tuple(r[2:]) for r in rows])


def xyz(untranslated=False, ymax=100):
    """Rows 0 to 2 of every Position section."""
    return [
        (("label_2", "X", True, untranslated), ("num", "frame", "PosX", "label_UnitLen", "m", 100, 50, -99)),
        (("label_3", "Y", True, untranslated), ("num", "frame_2", "PosY", "label_UnitLen_2", "m", ymax, 0, -99)),
        (("label_4", "Z", True, untranslated), ("num", "frame_3", "PosZ", "label_UnitLen_3", "m", 100, 50, -99)),
    ]


# Front, Back, Ceiling above; Left, Right, Floor below; Ceiling checked.
SIX_WALLS = [("radioButton_WallLeft", "Left", 1, 0, False), ("radioButton_WallRight", "Right", 1, 1, False),
             ("radioButton_WallFloor", "Floor", 1, 2, False), ("radioButton_WallFront", "Front", 0, 0, False),
             ("radioButton_WallBack", "Back", 0, 1, False), ("radioButton_WallCeiling", "Ceiling", 0, 2, True)]


def analyze(a):
    """The Analyze section from its data: fitted texture, graph rows, tables."""
    # fit_tips: the two buttons carry their accessible names as untranslated tool tips.
    tips = a.get("fit_tips", False)
    add = W("QToolButton", "toolButton_AddFitTexture", [("accessibleName", S("add_item"))]
            + ([("toolTip", F("add_item"))] if tips else []) + [("text", S("")), ("autoRaise", B(True))])
    dele = W("QToolButton", "toolButton_DelFitTexture", [("accessibleName", S("del_item"))]
             + ([("toolTip", F("del_item"))] if tips else []) + [("text", S("")), ("autoRaise", B(True))])
    blended = tick("checkBox_TextureBlended", "Blended")
    visible = tick("checkBox_FitTextureOn", a["visible"], False,
                   [("accessibleName", S("")), ("iconSize", ("size", (16, 16)))])
    cols = a["fit_columns"]
    grid = L("QGridLayout", [(add, 'row="0" column="%d"' % cols[0]), (dele, 'row="0" column="%d"' % cols[1]),
                             (Spacer(), 'row="0" column="%d"' % cols[2]),
                             (blended, 'row="0" column="%d"' % cols[3]),
                             (visible, 'row="0" column="%d"' % cols[4])], None, (0, 0, 0, 0),
             a["fit_hspacing"], 5)
    blend_frame, blend_label = a["blend"]
    blend_label = label(blend_label, "Blending image", True)
    f14 = frame("frame_14", vbox([
        frame(blend_frame, L("QFormLayout", [(blend_label, 'row="0" column="0"')], None, (0, 0, 0, 5), 5, 0)),
        frame("frame_FitTexture", grid),
        W("QLineEdit", "lineEdit_FitTextureFile", [("text", S("<Empty>")), ("readOnly", B(True))]),
    ]))
    rows = {}
    for row, lab, field in a["rows"]:
        kind = field[0] if field else None
        if kind == "graph_combo":
            made = frame("frame_23", hbox([combo("comboBox_AnalyzeGraph", GRAPHS, a["combo_width"])], 0,
                                          (0, 0, 2, 5)))
        elif kind == "readout":
            _, frame_name, edit, unit_name, unit_text = field
            made = frame(frame_name, hbox([readout(edit, a["readout_width"]), label(unit_name, unit_text),
                                           Spacer()], 5))
        else:
            made = make_field(field)
        rows[row] = (make_label(lab), made)
    rowlist = [rows.get(i, (None, None)) for i in range(max(rows) + 1)]
    f15 = form_rows("frame_15", rowlist, None, None, None)
    f15.layout.margins = None
    # At least 200 wide: a longer text (a larger font, another language) takes more.
    min200 = [("minimumSize", ("size", (200, 0)))]
    tables_frame, lum_frame, lum_label, depth_frame, depth_label = a["tables"]
    tables = frame(tables_frame, vbox([
        frame(lum_frame, hbox([label(lum_label, "Luminance for each projector", props=min200), Spacer()], 5,
                              (0, 5, 0, 0))),
        table("tableWidget_Brightness", ["Name", "Luminance", "Illuminance"], 95),
        frame(depth_frame, hbox([label(depth_label, "Depth for each projector", props=min200), Spacer()], 5,
                                (0, 5, 0, 0))),
        table("tableWidget_DepthAnalyze", ["Name", "Depth"]),
        label("label_41", "Click the specified point in the screen"),
    ], 10, (10, 5, 10, 10)))
    return frame("frame_AnalyzeEdit", vbox([f14, f15, tables], 2, (2, 2, 2, 2)))


def graph_rows(graph, combo_row, pick, every, texts, every_row=5):
    """The graph frame's rows: graph switch (row 1), combo, pick switch,
    "For all projectors:" (every_row) and the two readouts below it."""
    graph_text, pick_text, every_text = texts
    return [
        (1, (graph, "Graph"), ("switch", "checkBox_GraphOn", graph_text)),
        (combo_row, None, ("graph_combo",)),
        (combo_row + 1, (pick, "Pick point"), ("switch", "checkBox_PickPointOn", pick_text)),
        (every_row, (every, every_text), None),
        (every_row + 1, ("label_35", "Luminance", True),
         ("readout", "frame_18", "lineEdit_Luminance", "label_37", "nit")),
        (every_row + 2, ("label_36", "Illuminance", True),
         ("readout", "frame_19", "lineEdit_Illuminance", "label_40", "lx")),
    ]


def template_property(see_through):
    """The Property rows of the forms on the shared template."""
    return [
        (("label", "Type"), ("type",)),
        (("label_13", "Grid lines", True),
         ("switch_color", "frame_16", "checkBox_GridLineOn", "pushButton_GridLineColor")),
        (("label_24", "Border"), ("switch_color", "frame_28", "checkBox_ScreenBorder", "pushButton_BorderColor")),
        (("label_16", "See through"), see_through),
        (("label_25", "Rear projection"), ("switch_row", "frame_20", "checkBox_RearProjection")),
        (("label_34", "Screen gain", True), ("gain", "frame_22")),
        (("label_43", "Color"), ("color",)),
    ]


def template_analyze(texts):
    """The Analyze section of the forms on the shared template; texts: the
    graph and pick switches and the "For all projectors:" label."""
    return dict(
        blend=("frame_7", "label_81"), visible="Visible", fit_columns=(0, 1, 2, 3, 4), fit_hspacing=10,
        combo_width=None, readout_width=100,
        rows=graph_rows("label_49", 2, "label_82", "label_48", texts, every_row=4),
        tables=("frame_12", "frame_21", "label_68", "frame_25", "label_70"))


def length_rows(rows):
    """Shape rows from row 0: (label text, pair), each with a length unit label."""
    return [(("label_%d" % (9 + i), text, i == 0),
             ("num", "frame_%d" % (8 + i), pair, "label_UnitLen_%d" % (4 + i), "m"))
            for i, (text, pair) in enumerate(rows)]


def template_form(angle, locate, shape, see_through, switch_texts, property_title_right=10):
    """A form on the shared template: X, Y, Z, the angle row (label text,
    pair) and the room-centre box (its text) in Position; the Shape rows; the
    See through field; the Analyze switch texts."""
    text, pair = angle
    return dict(
        height=517,
        untranslated_expand=False,
        property_title_right=property_title_right,
        fit=True,
        position=xyz() + [
            (("label_5", text, True), ("num", "frame_4", pair, "label_20", "deg", 100, 50, -99)),
            (None, ("tick", "checkBox_LocateInRoomCenter", locate), "field"),
        ],
        shape=shape,
        property=template_property(see_through),
        analyze=template_analyze(switch_texts),
    )


# Front and Back above, Left and Right below, created Right, Front, Left,
# Back; none checked; a stretch after Back.
FOUR_WALLS = [("radioButton_WallRight", "Right", 1, 1, False), ("radioButton_WallFront", "Front", 0, 0, False),
              ("radioButton_WallLeft", "Left", 1, 0, False), ("radioButton_WallBack", "Back", 0, 1, False)]
FOUR_WALLS_GRID = dict(hspacing=25, vspacing=5, stretch=(0, 2))


def dome_like(angle, stick_text, shape, visible):
    """The partial-dome and horseshoe forms: an angle row and four walls under
    X, Y, Z; the shape rows given; the shared Property and Analyze rows."""
    return dict(
        height=517,
        untranslated_expand=False,
        property_title_right=10,
        position=xyz() + [
            (("label_5", angle[0], True), ("num", "frame_4", angle[1], "label_24", "deg", 100, 50)),
            (("label_15", stick_text), ("tick", "checkBox_StickToWall", "Enabled")),
            (None, ("walls", "frame_12", FOUR_WALLS, FOUR_WALLS_GRID)),
        ],
        shape=shape,
        property=[
            (("label", "Type"), ("type",)),
            (("label_17", "Grid lines", True),
             ("switch_color", "frame_17", "checkBox_GridLineOn", "pushButton_GridLineColor")),
            (("label_68", "Border"), ("switch_color", "frame_28", "checkBox_ScreenBorder", "pushButton_BorderColor")),
            (("label_19", "See through"), ("switch", "checkBox_SeeThrough", "On", True)),
            (("label_70", "Rear projection"), ("switch_row", "frame_13", "checkBox_RearProjection")),
            (("label_34", "Screen gain", True), ("gain", "frame_22")),
            (("label_16", "Color"), ("color",)),
        ],
        analyze=dict(
            blend=("frame_16", "label_21"), visible=visible, fit_columns=(0, 1, 2, 3, 4), fit_hspacing=10,
            combo_width=None, readout_width=100,
            rows=graph_rows("label_56", 2, "label_22", "label_44", ("On", "On", "For all projectors:"), 4),
            tables=("frame_20", "frame_21", "label_39", "frame_25", "label_52")),
    )


# --- the forms ---------------------------------------------------------------

FORMS = {
    "FlatScreenWidget": dict(
        height=517,
        untranslated_expand=False,
        property_title_right=10,
        fit=True,
        position=xyz() + [
            (("label_5", "Rotate X", True), ("num", "frame_4", "RotX", "label_24", "deg", 100, 50, -99)),
            (("label_6", "Rotate Y", True), ("num", "frame_5", "RotY", "label_25", "deg", 100, 50, -99)),
            (("label_7", "Rotate Z", True), ("num", "frame_6", "RotZ", "label_26", "deg", 100, 50, -99)),
            (("label_15", "Stick to wall"), ("tick", "checkBox_StickToWall", "Enabled", True)),
            (None, ("walls", "frame_12", SIX_WALLS)),
        ],
        shape=[
            (("label_9", "Aspect ratio", True), ("combo", "comboBox_AspectRatio", ASPECTS)),
            (("label_10", "Diagonal", True), ("edit", "frame_7", "lineEdit_D", 60, "299.52", "label_11", "inch")),
            (("label_12", "Width", True), ("num", "frame_8", "Width", "label_UnitLen_4", "m", 100, 70, None, 8.0)),
            (("label_13", "Height", True), ("num", "frame_9", "Height", "label_UnitLen_5", "m", 100, 70, None, 4.5)),
        ],
        property=[
            (("label", "Type"), ("type",)),
            (("label_17", "Grid lines", True),
             ("switch_color", "frame_17", "checkBox_GridLineOn", "pushButton_GridLineColor")),
            (("label_68", "Border"), ("switch_color", "frame_28", "checkBox_ScreenBorder", "pushButton_BorderColor")),
            (("label_19", "See through", True), ("switch", "checkBox_SeeThrough", "On", True)),
            (("label_32", "Size label "), ("switch", "checkBox_SizeLabel")),
            (("label_70", "Rear projection"), ("switch_row", "frame_13", "checkBox_RearProjection")),
            (("label_34", "Screen gain", True), ("gain", "frame_22")),
            (("label_16", "Color"), ("color",)),
        ],
        analyze=dict(
            blend=("frame_16", "label_21"), visible="Visible", fit_columns=(0, 1, 3, 4, 5), fit_hspacing=10,
            combo_width=None, readout_width=120,
            rows=graph_rows("label_56", 2, "label_22", "label_44", ("Graph on", "Pick on on", "For all projectors:")),
            tables=("frame_11", "frame_20", "label_39", "frame_21", "label_52")),
    ),
    "CurvedScreenWidget": dict(
        height=623,
        untranslated_expand=True,
        property_title_right=2,
        fit=True,
        position=xyz(True, 99) + [
            (("label_5", "Rotate X", True), ("num", "frame_4", "RotateX", "label_20", "deg", 100, 50, -99)),
            (("label_6", "Rotate Y", True), ("num", "frame_5", "RotateY", "label_21", "deg", 100, 50, -99)),
            (("label_7", "Rotate Z", True), ("num", "frame_6", "RotateZ", "label_22", "deg", 100, 50, -99)),
            (("label_42", "Stick to Wall"), ("tick", "checkBox_StickToWall", "Enabled", True)),
            (None, ("walls", "frame_13", SIX_WALLS)),
        ],
        shape=[
            (("label_9", "Aspect ratio", True), ("combo", "comboBox_AspectRatio", ASPECTS)),
            (("label_10", "Radius", True), ("num", "frame_8", "Radius", "label_UnitLen_4", "m", None)),
            (("label_18", "Extent"), ("num", "frame_17", "Extent", "label_deg", "deg", None)),
            (("label_11", "Width", True), ("num", "frame_9", "Width", "label_UnitLen_5", "m", None)),
            (("label_12", "Height", True), ("num", "frame_10", "Height", "label_UnitLen_9", "m", None)),
        ],
        property=[
            (("label", "Type"), ("type",)),
            (("label_14", "Grid Lines", True),
             ("switch_color", "frame_16", "checkBox_GridLineOn", "pushButton_GridLineColor")),
            (("label_24", "Border"), ("switch_color", "frame_28", "checkBox_ScreenBorder", "pushButton_BorderColor")),
            (("label_16", "See through"), ("switch", "checkBox_SeeThrough", "On", True)),
            (("label_25", "Rear projection"), ("switch_row", "frame_20", "checkBox_RearProjection")),
            (("label_34", "Screen gain", True), ("gain", "frame_22")),
            (("label_43", "Color"), ("color",)),
        ],
        analyze=dict(
            blend=("frame_7", "label_81"), visible="VIsible", fit_columns=(0, 1, 2, 3, 4), fit_hspacing=5,
            combo_width=70, readout_width=100,
            rows=graph_rows("label_49", 3, "label_82", "label_48", ("Graph On", "Pick point on", "For all projectors:")),
            tables=("frame_12", "frame_21", "label_68", "frame_25", "label_70")),
    ),
    "RoundcaveWidget": template_form(
        ("Rotate Y", "RotY"), "Locate in room center",
        length_rows([("Width", "Width"), ("Height", "Height"), ("Depth", "Depth")]) + [
            (("label_12", "Sides"), ("checks", "frame_OpenSides", [
                ("checkBox_FrontsideOpen", "Front", 0, 0, True), ("checkBox_BacksideOpen", "Back", 0, 1, True),
                ("checkBox_LeftsideOpen", "Left", 1, 0, True), ("checkBox_RightsideOpen", "RIght", 1, 1, True)])),
        ],
        ("switch", "checkBox_SeeThrough", "On", True), ("On", "On", "For all prokectors:")),
    "CylinderScreenWidget": template_form(
        ("Pan angle", "PanAngle"), "Locate in Room Center",
        length_rows([("Radius 1", "Radius1"), ("Radius 2", "Radius2"), ("Height", "Height")]) + [
            (("label_12", "Opening"), ("num", "frame_11", "Opening", "label_21", "%")),
        ],
        ("tick", "checkBox_SeeThrough", "On", True), ("Graph on", "Pick point on", "For all projectors:"),
        property_title_right=2),
    "PartialdomeWidget": dict(dome_like(("Pan Angle", "PanAngle"), "Stick to Wall", [
        (("label_9", "Radius", True), ("num", "frame_8", "Radius", "label_UnitLen_4", "m")),
        (("label_10", "Top Opening", True), ("num", "frame_9", "TopOpenRate", "label_27", "%")),
        (("label_11", "Bottom Opening"), ("num", "frame_10", "BottomOpenRate", "label_28", "%")),
        (("label_12", "Ring Opening"), ("num", "frame_11", "RingOpening", "label_29", "%")),
    ], "VIsible"), fit=False),
    "HorseshoeWidget": dict(dome_like(("Rotate Y", "RotY"), "Stiack to Wall", [
        (("label_9", "Radius", True), ("num", "frame_8", "Radius", "label_UnitLen_4", "m")),
        (("label_10", "Flat ratio", True), ("num", "frame_9", "FlatRatio", "label_27", "%")),
        (("label_11", "Height"), ("num", "frame_10", "Height", "label_UnitLen_5", "m")),
        (("label_12", "Leg length"), ("num", "frame_11", "LegLength", "label_UnitLen_6", "m")),
    ], "Visible"), fit=True, width=363),
}


def dome_form(pan, tilt, locate_checked, shape, grid_text, gain_min100, fit_tips, readout_width):
    """The full-dome and half-dome forms: Position with pan, tilt and
    "Locate in Room Center", their own Shape rows, the same Property and
    Analyze sections but for a few texts and widths."""
    return dict(
        height=517,
        untranslated_expand=False,
        property_title_right=10,
        fit=True,
        position=xyz() + [
            (("label_5", pan, True), ("num", "frame_4", "PanAngle", "label_15", "deg", 100, 50)),
            (("label_6", tilt, True), ("num", "frame_5", "TiltAngle", "label_16", "deg", 100, 0)),
            (None, ("tick", "checkBox_LocateInRoomCenter", "Locate in Room Center", locate_checked), "field"),
        ],
        shape=shape,
        property=[
            (("label", "Type"), ("type",)),
            (("label_13", grid_text, True),
             ("switch_color", "frame_17", "checkBox_GridLineOn", "pushButton_GridLineColor")),
            (("label_30", "Border"), ("switch_color", "frame_28", "checkBox_ScreenBorder", "pushButton_BorderColor")),
            (("label_14", "See through"), ("switch", "checkBox_SeeThrough", "On", True)),
            (("label_31", "Rear projection"), ("switch_row", "frame_13", "checkBox_RearProjection")),
            (("label_23", "Screen gain", gain_min100), ("gain", "frame_22")),
            (("label_24", "Color"), ("color",)),
        ],
        analyze=dict(
            blend=("frame_16", "label_25"), visible="Visible", fit_columns=(0, 1, 2, 3, 4), fit_hspacing=10,
            fit_tips=fit_tips, combo_width=None, readout_width=readout_width,
            rows=graph_rows("label_26", 2, "label_28", "label_44", ("On", "On", "For all projectors:"), 4),
            tables=("frame_11", "frame_20", "label_39", "frame_21", "label_52")),
    )


FORMS["FulldomeWidget"] = dome_form("Pan", "Tilt", False, [
    (("label_9", "Radius 1", True), ("num", "frame_8", "Radius", "label_UnitLen_4", "m")),
    (("label_10", "Open rate", True), ("num", "frame_9", "OpenRate", "label_17", "%")),
    (("label_11", "Ring opening"), ("num", "frame_10", "RingOpening", "label_18", "%")),
    (("label_20", "Ellipsoid"), ("tick", "checkBox_Elliptical", "Enable")),
    (("label_21", "Radius 2"), ("num", "frame_12", "Radius2", "label_UnitLen_5", "m")),
    (("label_22", "Radius 3"), ("num", "frame_Radius3", "Radius3", "label_UnitLen_6", "m")),
], "Grid lines", False, True, 120)

FORMS["HalfdomeWidget"] = dome_form("Pan Angle", "Tilt Angle", True, [
    (("label_9", "Radius", True), ("num", "frame_8", "Radius", "label_UnitLen_4", "m")),
    (("label_12", "Cap Size"), ("num", "frame_9", "CapSize", "label_17", "%", 100, 100, None, 100.0)),
    (("label_11", "Ring Opening"), ("num", "frame_10", "RingOpening", "label_18", "%")),
], "Grid Lines", True, False, 100)


def build(cls, form):
    _counter.clear()
    fixed_expand = form["untranslated_expand"]
    lock = tick("checkBox_PositionLock", "Lock")
    fit = W("QPushButton", "pushButton_Fit", [("accessibleName", S("pushButton_title")), ("text", S("Fit"))]) \
        if form["fit"] else None
    start = W("QPushButton", "pushButton_StartLayoutAssist", [("accessibleName", S("pushButton_title")),
                                                             ("text", S("Start")), ("flat", B(False))])
    # The layout-assist section widget goes into this frame at run time.
    host = frame("frame_LayoutHost", vbox([], 0, (0, 0, 0, 0)), False)
    contents = W("QWidget", "scrollAreaWidgetContents", [], vbox([
        title("frame_PositionTitle", "Position", "Position", lock, fixed_expand=fixed_expand),
        section("frame_PositionEdit", form["position"]),
        title("frame_ShapeTitle", "Shape", "Shape", fit, fixed_expand=fixed_expand),
        section("frame_ShapeEdit", form["shape"]),
        title("frame_PropertyTitle", "Property", "Property", None, form["property_title_right"],
              fixed_expand=fixed_expand),
        section("frame_PropertyEdit", form["property"]),
        title("frame_AnalyzeTitle", "Analyze", "Analyze", fixed_expand=fixed_expand),
        analyze(form["analyze"]),
        title("frame_LayoutTitle", "Layout", "Layout Assist", start, fixed_expand=fixed_expand),
        host,
        Spacer(False, False, 20, 40),
    ], 1, (0, 0, 0, 20)))
    scroll = W("QScrollArea", "scrollArea", [("frameShape", E("QFrame::NoFrame")), ("widgetResizable", B(True))],
               None, contents.xml(0).replace("\n", "\n   "))
    body = frame("frame_Body", vbox([scroll], 0, (0, 0, 0, 0)))
    root = W("QWidget", cls, [("geometry", ("rect", (form.get("width", 362), form["height"]))), ("font", ("font", None)),
                              ("windowTitle", S("Form"))], vbox([body], 0, (0, 0, 0, 0)))
    text = ('<?xml version="1.0" encoding="UTF-8"?>\n<ui version="4.0">\n <class>%s</class>\n%s\n'
            ' <resources/>\n <connections/>\n</ui>\n') % (cls, root.xml(1))
    with open(os.path.join(ROOT, cls + ".ui"), "w") as f:
        f.write(text)


if __name__ == "__main__":
    import sys
    for name in sys.argv[1:] or FORMS:
        build(name, FORMS[name])
