#pragma once

/// A component that must reset itself when its object is pooled.
class IPoolReset {
public:
    /// The object goes back to the pool.
    virtual void PoolReset() = 0;
    /// The object comes out of the pool.
    virtual void PoolReuse() = 0;
    /// A script arms the reused object again.
    virtual void LuaReuse() = 0;

protected:
    ~IPoolReset() = default;
};
