#pragma once

#include <cstddef>
#include <cstdlib>
#include <memory>

namespace quorvane {

// Base of every object of the drawing layer: one owned Qt object behind a native handle.
// A null handle means the object is empty; every object starts empty.
//
// Objects move but never copy: two copies of a full object would release the same
// Qt object twice. Moving hands the Qt object over and leaves the source empty.
template <typename Native>
class DrawingObject {
public:
    DrawingObject(const DrawingObject&) = delete;
    DrawingObject& operator=(const DrawingObject&) = delete;

    // The Qt object, null when empty. Operations that draw with another object's handle
    // borrow it through here; ownership stays with the object.
    Native* GetNativeHandle() const { return handle_.get(); }

    // Makes `handle` the object's Qt object (null empties the object). A Qt object the
    // object held before is destroyed rather than leaked. Leaves lastStatus alone.
    void SetNativeHandle(std::unique_ptr<Native> handle) { handle_ = std::move(handle); }

    // Raw memory for callers that hand blocks to the layer; pairs with Free.
    static void* Allocate(std::size_t size) { return std::malloc(size); }
    static void Free(void* address) { std::free(address); }

protected:
    DrawingObject() = default;
    ~DrawingObject() = default;
    DrawingObject(DrawingObject&&) noexcept = default;
    DrawingObject& operator=(DrawingObject&&) noexcept = default;

private:
    std::unique_ptr<Native> handle_;
};

}  // namespace quorvane
