/*
 * Copies a state behaviour through its reflected class, so that subclasses need no cloning code of
 * their own.
 */
#include "engine/animation/StateMachineBehaviour.h"

#include "engine/base/Error.h"

namespace engine {

std::shared_ptr<StateMachineBehaviour> StateMachineBehaviour::Clone() const {
    // Looks up the class of the object itself, so a subclass is copied whole and not as its base.
    const Class& type = TypeOf<std::shared_ptr<StateMachineBehaviour>>().shared->classOf(this);
    if (!type.GetFacts().makeShared) {
        throw Error("The state behaviour {} needs a public default constructor.", type.FullName());
    }
    const std::shared_ptr<void> copy = type.GetFacts().makeShared();
    // Members that are not saved keep what the default constructor gave them.
    for (const Member* member : type.SavedMembers()) {
        member->Set(copy.get(), member->Get(const_cast<StateMachineBehaviour*>(this)));
    }
    return std::static_pointer_cast<StateMachineBehaviour>(copy);
}

void StateMachineBehaviour::Describe(ClassBuilder<StateMachineBehaviour>& /*type*/) {}

}  // namespace engine
