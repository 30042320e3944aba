#pragma once

namespace engine {

/// A component that tells layouts how large its object wants to be. A negative size means "no opinion".
class ILayoutElement {
public:
    /// Called children first, before the widths (or the heights) are read.
    virtual void CalculateLayoutInputHorizontal() {}
    virtual void CalculateLayoutInputVertical() {}

    virtual float MinWidth() { return 0; }
    virtual float PreferredWidth() = 0;
    virtual float FlexibleWidth() { return -1; }
    virtual float MinHeight() { return 0; }
    virtual float PreferredHeight() = 0;
    virtual float FlexibleHeight() { return -1; }

    /// Among the elements of one object, the highest with an opinion decides.
    virtual int LayoutPriority() { return 0; }

protected:
    ~ILayoutElement() = default;
};

/// A component that places rectangles. Called parents first: all widths, then all heights.
class ILayoutController {
public:
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;

protected:
    ~ILayoutController() = default;
};

/// A controller of its object's children.
class ILayoutGroup : public ILayoutController {
protected:
    ~ILayoutGroup() = default;
};

/// A controller of its own object. It runs before the object's groups.
class ILayoutSelfController : public ILayoutController {
protected:
    ~ILayoutSelfController() = default;
};

/// A component that can take its object out of the parent's group.
class ILayoutIgnorer {
public:
    virtual bool IgnoreLayout() const = 0;

protected:
    ~ILayoutIgnorer() = default;
};

}  // namespace engine
