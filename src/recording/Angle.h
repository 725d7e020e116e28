#pragma once

// The angle after one press of an angle key (arrows, numpad + and -): each arrow moves the arrow's tip
// 5 degrees towards its own direction and stops there; + and - turn it freely. The result lies in 0..360.
int KeyAdjustAngle(int angle, int key);
