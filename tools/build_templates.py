#!/usr/bin/env python3
"""Writes the game's templates from compact descriptions: assets/scene.json and
assets/templates/*.json from this file, and for each level file tools/levels/lv<N>.py its
template assets/resources/level/lv<N>.json and walkthrough assets/walkthroughs/lv<N>.jsonl.

  python3 tools/build_templates.py          # rewrite the files
  python3 tools/build_templates.py --check  # exit 1 if a committed file differs

Levels share one shape (tools/template_parts.py), so each level file lists only what is its
own; docs/adding-a-level.md tells how to write one. Adding a level changes no file here."""
import importlib.util
import json
import sys
from pathlib import Path

from template_parts import comp, node

ROOT = Path(__file__).resolve().parent.parent
ASSETS = ROOT / "assets"
LEVELS_DIR = Path(__file__).resolve().parent / "levels"


def rect(anchor, pos, size, pivot=(0.5, 0.5), anchor_max=None):
    return comp("RectTransform", anchorMin=list(anchor), anchorMax=list(anchor_max or anchor), pivot=list(pivot),
                anchoredPosition=list(pos), sizeDelta=list(size))


def image(sprite=None, color=None, raycast=True, enabled=True):
    c = comp("Image")
    if sprite:
        c["sprite"] = sprite
    if color:
        c["color"] = color
    if not raycast:
        c["raycastTarget"] = False
    if not enabled:
        c["enabled"] = False
    return c


def text(value="", size=48, bold=False, color="#3b2f2f", align="center"):
    return comp("Text", text=value, fontSize=size, font="NotoSans-Bold" if bold else "NotoSans-Regular", color=color,
                alignment={"left": 0, "center": 1, "right": 2}[align])


def button(*handlers):
    return comp("Button", onClick=list(handlers))


TOP_LEFT, TOP, TOP_RIGHT, CENTRE = (0, 1), (0.5, 1), (1, 1), (0.5, 0.5)
LANGUAGES = ["en", "vi", "es", "fr", "de", "pt", "ru", "it"]
LEVEL_COUNT = 30  # the game's levels; the question table covers each, and one more for "coming soon"


# Phone-like screens match the reference width; squarer ones (tablets) match its height.
SCREEN_TEMPLATES = [(720, 1280, 0), (1080, 2400, 0), (1536, 2048, 1), (1440, 1440, 1)]


def canvas(name, sorting, children):
    return node(name, comps=[
        comp("Canvas", sortingOrder=sorting),
        comp("CanvasScaler", referenceResolution=[1080, 1920], matchWidthOrHeight=0),
        comp("FixResolutionCanvas", isDebug=True, screenTemplates=[
            {"screenWidth": w, "screenHeight": h, "canvasScalerMatch": m} for w, h, m in SCREEN_TEMPLATES]),
    ], children=children)


def menu_item(what, handler, toggle=False, sprite=None):
    """A settings menu item: its icon (an on and an off one for a switch) and its name on a pill,
    every part pressable; SettingItemUI fades all of the item's images."""
    base = "item_" + what
    if toggle:
        icons = [node("%s_%s" % (base, state), id="%s_%s" % (base, state),
                      comps=[rect(CENTRE, (0, 0), (130, 130)), image("sprites/ui/%s_%s.svg" % (what, state)),
                             button(handler)]) for state in ("on", "off")]
    else:
        icons = [node(base + "_icon", id=base + "_icon",
                      comps=[rect(CENTRE, (0, 0), (130, 130)), image("sprites/ui/%s.svg" % (sprite or what)),
                             button(handler)])]
    label = node(base + "_label", id=base + "_label",
                 comps=[rect(CENTRE, (-250, 0), (360, 80)), image("sprites/ui/menu_label.svg"), button(handler)],
                 children=[node(base + "_text", id=base + "_text",
                                comps=[rect(CENTRE, (0, 2), (330, 70)), text("", 36, True),
                                       comp("LocalizedText", Term="settings_" + what)])])
    images = ["@%s#Image" % n["id"] for n in icons + [label]]
    return node(base, id=base, comps=[rect(CENTRE, (0, 0), (130, 130)),
                                      comp("SettingItemUI", img=images, txt=["@%s_text#Text" % base])],
                children=[label, *icons])


def scene():
    ui_nodes = [
        node("btn_reward", id="btn_reward", comps=[rect(TOP_LEFT, (110, -110), (150, 150)), image("sprites/ui/btn_hint.svg"),
                                  button("@systems#GameUICtr._OnclickBtnHint")]),
        node("btn_flag_left", comps=[rect(TOP_LEFT, (240, -110), (70, 100)), image("sprites/ui/btn_flag_left.svg"),
                                     button("@systems#GameCtr._onclickFlagLanguageLeft")]),
        *[node("flag_" + lang, id="flag_" + lang,
               comps=[rect(TOP_LEFT, (355, -110), (135, 90)), image("sprites/flags/%s.svg" % lang, raycast=False)])
          for lang in LANGUAGES],
        node("btn_flag_right", comps=[rect(TOP_LEFT, (470, -110), (70, 100)), image("sprites/ui/btn_flag_right.svg"),
                                      button("@systems#GameCtr._onclickFlagLanguageRight")]),
        node("label_level", comps=[rect(TOP_RIGHT, (-360, -110), (320, 90)), image("sprites/ui/label_bg.svg", raycast=False)],
             children=[node("txt_level", id="txt_level", comps=[rect(CENTRE, (0, 0), (300, 80)), text("LEVEL 1", 44, True)])]),
        node("question", comps=[rect(TOP, (0, -275), (1000, 160)), image("sprites/ui/question_bg.svg", raycast=False)],
             children=[node("txt_question", id="txt_question",
                            comps=[rect(CENTRE, (0, 0), (920, 130)), text("", 46, True), comp("LocalizedText", Term="q_lv1")])]),
        # The menu's first child is not an item; the items fold out below the settings button,
        # drawn over the question panel, each with its name on a pill to its left.
        node("settings_menu", id="settings_menu", comps=[rect(TOP_RIGHT, (-110, -110), (10, 10))], children=[
            node("menu_anchor", comps=[rect(CENTRE, (0, 0), (10, 10))]),
            *[menu_item(what, "@systems#GameUICtr._OnclickBtn" + handler, toggle=True)
              for what, handler in (("sound", "Sound"), ("music", "Music"), ("vibration", "Vibration"))],
            menu_item("rate", "@systems#Mav_Interface.ShowReviewInApp"),
            menu_item("more", "@systems#Mav_Interface.OpenMoreGame", sprite="more_games"),
            menu_item("group", "@systems#Mav_Interface.JoinGroup"),
        ]),
        node("btn_setting", id="btn_setting", comps=[rect(TOP_RIGHT, (-110, -110), (150, 150)),
                                                     image("sprites/ui/btn_setting.svg"), button(),
                                                     comp("SettingUI", spacing=[0, -150], rotationDuration=0.35,
                                                          rotationEase="OutQuad", expandDuration=0.35,
                                                          collapseDuration=0.25, expandEase="OutBack",
                                                          collapseEase="InQuad", expandFadeDuration=0.3,
                                                          BtnsettingUI="@btn_setting", ObjSettingUI="@settings_menu")]),
        # The cross-promotion panel has its own button at the left edge, under the question.
        node("btn_promo", id="btn_promo", comps=[rect(TOP_LEFT, (125, -445), (130, 130)), image("sprites/ui/btn_promo.svg"),
                                                 button("@systems#Popup_PushGame.Open")],
             children=[node("btn_promo_label", comps=[rect(CENTRE, (0, -80), (230, 44)),
                                                      image("sprites/ui/menu_label.svg"),
                                                      text("", 28, True), comp("LocalizedText", Term="btn_new_game")])]),
        # The win badge pops up into the row, where the pieces were, so the finished picture shows.
        node("win_target", id="win_target", comps=[rect(CENTRE, (-90, -500), (10, 10))]),
        node("img_win", id="img_win", active=False, scale=(0.3, 0.3, 1),
             comps=[rect(CENTRE, (-90, -760), (460, 460)), image("sprites/ui/win_badge.svg", raycast=False),
                    comp("ImageWinUI", target="@win_target", duration=0.6, ScaleEase="OutBack")]),
        node("btn_next", id="btn_next", active=False,
             comps=[rect(CENTRE, (300, -520), (220, 220)), image("sprites/ui/btn_next.svg"),
                    button("@systems#Popup_Rate.CheckShowRate", "@systems#GameUICtr._OnClickBtnNext")]),
    ]
    popup = node(
        "popup_Commingsoon", id="popup_Commingsoon", active=False,
        comps=[rect((0, 0), (0, 0), (0, 0), anchor_max=(1, 1)), image(color="#3b2f2fb0"),
               comp("Popup_Commingsoon", Popup="@popup_Commingsoon")],
        children=[
            node("panel", comps=[rect(CENTRE, (0, 0), (900, 980)), image("sprites/ui/popup_panel.svg", raycast=False)]),
            node("picture", comps=[rect(CENTRE, (0, 200), (380, 380)), image("sprites/ui/coming_soon.svg", raycast=False)]),
            node("title", comps=[rect(CENTRE, (0, -60), (800, 90)), text("", 60, True),
                                 comp("LocalizedText", Term="popup_comingsoon_title")]),
            node("body", comps=[rect(CENTRE, (0, -180), (760, 150)), text("", 40),
                                comp("LocalizedText", Term="popup_comingsoon_body")]),
            # Until the new levels arrive, the store page is where they will come from.
            node("btn_update", comps=[rect(CENTRE, (-180, -360), (330, 120)), image("sprites/ui/btn_wide.svg"),
                                      button("@systems#Mav_Interface.OpenUpdate")],
                 children=[node("label", comps=[rect(CENTRE, (0, 4), (300, 100)), text("", 44, True, "#ffffff"),
                                                comp("LocalizedText", Term="btn_update")])]),
            node("btn_ok", comps=[rect(CENTRE, (180, -360), (330, 120)), image("sprites/ui/btn_wide.svg"),
                                  button("@popup_Commingsoon#Popup_Commingsoon.Close")],
                 children=[node("label", comps=[rect(CENTRE, (0, 4), (300, 100)), text("", 48, True, "#ffffff"),
                                                comp("LocalizedText", Term="btn_ok")])]),
        ])
    def panel(name, title, body, buttons, extra=()):
        return node(name, id=name, active=False,
                    comps=[rect((0, 0), (0, 0), (0, 0), anchor_max=(1, 1)), image(color="#3b2f2fb0")],
                    children=[
                        node(name + "_panel", comps=[rect(CENTRE, (0, 0), (900, 760)),
                                                     image("sprites/ui/popup_panel.svg", raycast=False)]),
                        node(name + "_title", comps=[rect(CENTRE, (0, 230), (800, 90)), text("", 60, True),
                                                     comp("LocalizedText", Term=title)]),
                        node(name + "_body", comps=[rect(CENTRE, (0, 80), (760, 180)), text("", 42),
                                                    comp("LocalizedText", Term=body)]),
                        *[node(name + "_btn%d" % i, comps=[rect(CENTRE, (x, -200), (330, 120)),
                                                           image("sprites/ui/btn_wide.svg"), button(*handlers)],
                               children=[node("label", comps=[rect(CENTRE, (0, 4), (300, 100)),
                                                              text("", 46, True, "#ffffff"),
                                                              comp("LocalizedText", Term=term)])])
                          for i, (x, term, *handlers) in enumerate(buttons)],
                        *extra,
                    ])
    promo = panel("popup_PushGame", "popup_push_title", "popup_push_body",
                  [(-180, "btn_close", "@systems#Popup_PushGame.Close"),
                   (180, "btn_play", "@systems#Mav_Interface.OnOpenGamePush", "@systems#Popup_PushGame.Close")],
                  extra=[node("promo_picture", comps=[rect(CENTRE, (0, 420), (300, 300)),
                                                      image("sprites/ui/promo_game.svg", raycast=False)])])
    popups = [
        promo,
        panel("popup_rate", "popup_rate_title", "popup_rate_body",
              [(-180, "btn_later", "@systems#Popup_Rate.Close"), (180, "btn_rate", "@systems#Popup_Rate._OnclickBtnRate")]),
        panel("popup_internet", "popup_nointernet_title", "popup_nointernet_body",
              [(0, "btn_retry", "@systems#Popup_internet.CloseInternet")],
              extra=[node("internet_loading", id="internet_loading", active=False,
                          comps=[rect(CENTRE, (0, -340), (110, 110)),
                                 image("sprites/ui/btn_setting.svg", raycast=False), comp("Loading")])]),
    ]
    hack_panel = node("hack_panel", id="hack_panel", active=False,
                      comps=[rect(TOP, (0, -640), (760, 300)), image("sprites/ui/popup_panel.svg")], children=[
        node("hack_input", id="hack_input", comps=[rect(CENTRE, (-170, 40), (300, 110)), image(color="#ffffff"),
                                                  comp("InputField", contentType=1, characterLimit=3,
                                                       textComponent="@hack_input_text#Text")],
             children=[node("hack_input_text", id="hack_input_text",
                            comps=[rect(CENTRE, (0, 0), (280, 100)), text("", 56, True)])]),
        node("hack_go", comps=[rect(CENTRE, (190, 40), (260, 110)), image("sprites/ui/btn_wide.svg"),
                               button("@hack#Hack._OnclikCheckHack")],
             children=[node("label", comps=[rect(CENTRE, (0, 0), (240, 100)), text("Go", 48, True, "#ffffff")])]),
        node("hack_console", comps=[rect(CENTRE, (0, -90), (420, 100)), image("sprites/ui/btn_wide.svg"),
                                    button("@hack#Hack._OnclickRepoter")],
             children=[node("label", comps=[rect(CENTRE, (0, 0), (400, 90)), text("Console", 44, True, "#ffffff")])]),
    ])
    systems = node("Systems", id="systems", comps=[
        comp("Popup_Mng", PopupRate="@popup_rate"),
        comp("Popup_Rate", Popup="@popup_rate"),
        comp("Popup_internet", Popup="@popup_internet", loading="@internet_loading"),
        comp("Popup_PushGame", Popup="@popup_PushGame"),
        comp("BackKey"),
        comp("Cloud_Analytics"),
        comp("GameCtr", LevelParent="@LevelParent",
             Array_Question=[{"textQuestionLevel": "q_lv%d" % n} for n in range(1, LEVEL_COUNT + 2)],
             textLevelLocalizeComp="@txt_question#LocalizedText",
             img_Language=["@flag_%s#Image" % lang for lang in LANGUAGES]),
        comp("GameUICtr", Particle="templates/particle_win.json", Particle_Pos="@particle_pos"),
        comp("PlayUI", btn_next="@btn_next#Button", btn_reward="@btn_reward#Button", btn_setting="@btn_setting#Button",
             txt_level="@txt_level#Text", img_win="@img_win#Image",
             popup_Commingsoon="@popup_Commingsoon"),
        comp("Sound", _audioClip="sounds/click.wav", _audioSource="@sfx_click#AudioSource",
             SoundOn="@item_sound_on#Image", SoundOff="@item_sound_off#Image"),
        comp("Music", MusicOn="@item_music_on#Image", MusicOff="@item_music_off#Image",
             **{"_audio%d" % k: "@music%d#AudioSource" % k for k in range(1, 6)},
             **{"clip%d" % k: "sounds/music%d.ogg" % k for k in range(1, 6)}),
        comp("Sound_Win", _audio="@sfx_win#AudioSource", _clipWin="sounds/win.wav", _audioClap="@sfx_clap#AudioSource",
             _clipClap1="sounds/clap1.wav", _clipClap2="sounds/clap2.wav", _clipClap3="sounds/clap3.wav"),
        comp("Vibration", VibrateON="@item_vibration_on#Image", VibrateOff="@item_vibration_off#Image"),
        comp("SoundMng"),
        comp("InterstitialPacer"),
        comp("Mav_Interface"),
        comp("Mav_Ads"),
        comp("Mav_KeepObjects"),
    ])
    return {"version": 1, "nodes": [
        node("Main Camera", tag="MainCamera", comps=[comp("Camera", orthographicSize=5)]),
        node("LevelParent", id="LevelParent"),
        node("particle_pos", id="particle_pos", pos=(0, 1.2)),
        node("hack_spot", id="hack_spot", pos=(2.55, -2.1)),
        node("hack", id="hack", tag="hack", comps=[
            comp("SpriteRenderer", sprite="sprites/ui/hack_dot.svg", sortingOrder=60),
            comp("BoxCollider2D", size=[0.6, 0.6]),
            comp("Hack", inputtext="@hack_input#InputField", Poppup="@hack_panel", Repoter="@reporter",
                 PosHack="@hack_spot")]),
        node("Audio", children=[node("sfx_click", id="sfx_click", comps=[comp("AudioSource")]),
                                node("sfx_win", id="sfx_win", comps=[comp("AudioSource")]),
                                node("sfx_clap", id="sfx_clap", comps=[comp("AudioSource")]),
                                *[node("music%d" % k, id="music%d" % k, comps=[comp("AudioSource", volume=0.6)])
                                  for k in range(1, 6)]]),
        canvas("PlayCanvas", 10, ui_nodes),
        canvas("PopupCanvas", 20, [popup, *popups, hack_panel, node("reporter", id="reporter", active=False)]),
        systems,
    ]}


def particles():
    palette = ["#e85d5d", "#ffd166", "#4d9de0", "#57bb8a", "#9b6fd1", "#ff9ecd"]
    return {"version": 1, "root": node("WinParticles", children=[
        node("confetti", comps=[comp("ParticleSystem", sprite="sprites/ui/particle_confetti.svg", count=70, speedMin=3,
                                     speedMax=7, spread=120, direction=[0, 1], gravity=[0, -7], spinMin=-360,
                                     spinMax=360, lifetimeMin=1.6, lifetimeMax=2.6, startScale=1, endScale=0.8,
                                     colors=palette, fadeOut=True, sortingOrder=50)]),
        node("stars", comps=[comp("ParticleSystem", sprite="sprites/ui/particle_star.svg", count=24, speedMin=1.5,
                                  speedMax=4, spread=360, direction=[0, 1], gravity=[0, -2], spinMin=-90, spinMax=90,
                                  lifetimeMin=1, lifetimeMax=1.8, startScale=1.4, endScale=0.4, fadeOut=True,
                                  sortingOrder=51)]),
    ])}


FILES = {
    "scene.json": scene,
    "templates/particle_win.json": particles,
}


def level_files():
    """tools/levels/lv<N>.py, by level number."""
    found = {}
    for path in LEVELS_DIR.glob("lv*.py"):
        stem = path.stem[2:]
        if not stem.isdigit() or str(int(stem)) != stem:
            raise SystemExit("%s: a level file is named lv<N>.py with N from 1, no leading zeros" % path)
        found[int(stem)] = path
    return dict(sorted(found.items()))


def load_level(n, path):
    found = importlib.util.spec_from_file_location("level_lv%d" % n, path)
    module = importlib.util.module_from_spec(found)
    found.loader.exec_module(module)
    for name in ("template", "walkthrough"):
        if not callable(getattr(module, name, None)):
            raise SystemExit("%s: a level file provides template() and walkthrough()" % path)
    return module


def level_outputs():
    outputs = {}
    levels = level_files()
    for expected, n in enumerate(levels, start=1):
        if n != expected:
            # The game plays levels 1 to the first gap; files beyond it are written but unreachable.
            print("warning: no tools/levels/lv%d.py, so the game ends before level %d" % (expected, n), file=sys.stderr)
            break
    for n, path in levels.items():
        module = load_level(n, path)
        made = module.template()
        if made.get("root", {}).get("name") != "lv%d" % n:
            raise SystemExit("%s: the template's root must be named lv%d" % (path, n))
        outputs["resources/level/lv%d.json" % n] = json.dumps(made, indent=1, ensure_ascii=False) + "\n"
        outputs["walkthroughs/lv%d.jsonl" % n] = "".join(json.dumps(line) + "\n" for line in module.walkthrough())
    return outputs


def main():
    check = "--check" in sys.argv[1:]
    stale = []
    outputs = {rel: json.dumps(make(), indent=1, ensure_ascii=False) + "\n" for rel, make in FILES.items()}
    outputs.update(level_outputs())
    for rel, text in outputs.items():
        path = ASSETS / rel
        if check:
            if not path.exists() or path.read_text(encoding="utf-8") != text:
                stale.append(rel)
        else:
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_text(text, encoding="utf-8")
    if stale:
        print("templates out of date (run tools/build_templates.py): " + ", ".join(stale))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
