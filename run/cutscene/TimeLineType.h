#pragma once
// When a cutscene plays, carried as `tt` by "//timeline/end".

enum class TimeLineType { Start = 0, Mid = 1, End = 2 };
