#!/usr/bin/env python3
"""Writes the skeleton descriptions of the board's overlays and figures
(resources/Spine/Board/<template>.json): clip names and lengths the board's
rules wait on, and the skins the bucket filler shows. Run from the repository
root after changing a length here."""
import json
import os

OUT = os.path.join("resources", "Spine", "Board")

# template -> (clips {name: seconds}, skins, size)
SKELETONS = {
    "fx_cloud": ({"idle": 1.0}, ["default"], [0.72, 0.72]),
    "fx_lian": ({"idle": 1.0}, ["default"], [0.7, 0.7]),
    "fx_suo": ({"idle": 1.0}, ["default"], [0.5, 0.5]),
    "fx_dost": ({"anim1": 1.0, "anim2": 1.2, "anim3": 0.8, "anim4": 1.5}, ["default"], [0.4, 0.4]),
    "fx_dost_fly": ({"add": 0.4, "fly": 0.5}, ["default"], [0.35, 0.35]),
    "SubMen": ({"open_static": 0.5, "close_static": 0.5, "open": 0.6, "close": 0.6}, ["default"], [0.7, 0.7]),
    "DownBubble_energy_glow": ({"idle": 1.0}, ["default"], [0.7, 0.7]),
    "fx_ganran": ({"idle": 1.0}, ["default"], [0.7, 0.7]),
    "fx_ganran_dye": ({"idle": 1.0}, ["default"], [0.7, 0.7]),
    "fx_jingxian": ({"idle": 1.0}, ["default"], [0.7, 0.7]),
    "fx_jingxiang_remove": ({"add": 0.667}, ["default"], [0.8, 0.8]),
    "fx_zhizhu": ({"static": 1.0, "pose1": 1.333, "pose2": 1.167, "attack": 0.833, "remove": 0.333},
                  ["default"], [0.7, 0.7]),
    "fx_tianchong": ({"idle": 1.0}, ["default", "1", "2", "3", "4"], [0.6, 0.6]),
}


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, (clips, skins, size) in SKELETONS.items():
        with open(os.path.join(OUT, name + ".json"), "w") as f:
            json.dump({"clips": clips, "skins": skins, "size": size}, f, indent=2)
            f.write("\n")


if __name__ == "__main__":
    main()
