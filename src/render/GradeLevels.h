#pragma once

/// The level of one quality setting.
enum class eGradeSettingLevel { Low = 1, Medium, High, Supreme };

/// By how many steps grading lowers the levels.
enum class eGradeLevelOffset { None, One, Two };
