#pragma once
// A read-only stream buffer over bytes someone else owns, so stored bytes can
// go through a stream reader without a copy. Seeking is supported so readers
// can see how many bytes remain.

#include <cstddef>
#include <streambuf>

namespace zt1 {

class memory_streambuf : public std::streambuf {
public:
    memory_streambuf(const char* data, std::size_t size)
    {
        char* p = const_cast<char*>(data);  // never written through: no put area
        setg(p, p, p + size);
    }

protected:
    pos_type seekoff(off_type off, std::ios_base::seekdir dir, std::ios_base::openmode which) override
    {
        if (!(which & std::ios_base::in)) return pos_type(off_type(-1));
        off_type base = 0;
        if (dir == std::ios_base::cur)
            base = gptr() - eback();
        else if (dir == std::ios_base::end)
            base = egptr() - eback();
        const off_type target = base + off;
        if (target < 0 || target > egptr() - eback()) return pos_type(off_type(-1));
        setg(eback(), eback() + target, egptr());
        return pos_type(target);
    }

    pos_type seekpos(pos_type pos, std::ios_base::openmode which) override
    {
        return seekoff(off_type(pos), std::ios_base::beg, which);
    }
};

}  // namespace zt1
