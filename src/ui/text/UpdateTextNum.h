#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/script/LuaTable.h"

namespace engine {
class TextGraphic;
}

/// Rolls the number in its object's text to a target, one step a frame, and then calls a script.
class UpdateTextNum : public engine::Behaviour {
    BRASK_CLASS(UpdateTextNum, engine::Behaviour)

public:
    /// Shows it at once, and ends a roll without the call.
    void SetNum(int64_t num);
    /// At the end it calls the function with the table, if it has both. The delay is in real seconds.
    void ShowNum(int64_t num, float delayTime, const engine::LuaFunction& luaFunction,
                 const engine::LuaTable& luaTable);

    float m_totalTime = 1;  ///< Of a roll, at 50 frames a second.
    std::string strFormat = "+{0}";
    bool isZoreStart = true;  ///< Every roll starts from 0.

protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override { _bUpdate = false; }

private:
    /// Unsigned, as it can be twice the largest number.
    uint64_t DistanceLeft() const;
    void Step();
    void Show();

    uint64_t _addNum = 1;
    int64_t _targetNum = 0;
    int64_t _curNum = 0;
    float _delayTime = 0;
    engine::Handle<engine::TextGraphic> _text;
    bool _bUpdate = false;
    engine::LuaFunction _luaEndCallBack;
    engine::LuaTable _luaTable;
};
