#pragma once

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

// Root reads every file and folder whatever its mode, so a test of an unreadable file would
// pass vacuously as root. For its lifetime this drops CAP_DAC_OVERRIDE and CAP_DAC_READ_SEARCH
// from the effective set only (they stay permitted), so mode 000 means unreadable to root too,
// and restores them afterwards. A process without those capabilities is unaffected.
class WithoutFileCapabilities
{
public:
    WithoutFileCapabilities()
    {
        m_header.version = _LINUX_CAPABILITY_VERSION_3;
        m_header.pid = 0;
        m_ok = syscall(SYS_capget, &m_header, m_saved) == 0;
        if (!m_ok)
            return;
        __user_cap_data_struct lowered[2] = {m_saved[0], m_saved[1]};
        lowered[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        m_ok = syscall(SYS_capset, &m_header, lowered) == 0;
    }
    ~WithoutFileCapabilities()
    {
        if (m_ok)
            syscall(SYS_capset, &m_header, m_saved);
    }
    WithoutFileCapabilities(const WithoutFileCapabilities &) = delete;
    WithoutFileCapabilities &operator=(const WithoutFileCapabilities &) = delete;

    // False when the capabilities could not be changed; file modes may then not bind.
    bool ok() const { return m_ok; }

private:
    __user_cap_header_struct m_header{};
    __user_cap_data_struct m_saved[2]{};
    bool m_ok = false;
};
