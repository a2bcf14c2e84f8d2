/*
 * Tracks jobs in work in two KeyIndex tables, job to key and key to job count; Start and Finish
 * keep both tables in step.
 */
#include "filters/JobsInWork.h"

bool JobsInWork::Start(std::uint32_t jobId, std::uint32_t key)
{
    if (key == 0 || !m_keyOfJob.Insert(jobId, key))
        return false;
    ++m_jobsOfKey.At(key);
    return true;
}

void JobsInWork::Finish(std::uint32_t jobId)
{
    const std::uint32_t* found = m_keyOfJob.Find(jobId);
    if (!found)
        return;
    const std::uint32_t key = *found;
    m_keyOfJob.Erase(jobId);
    std::uint32_t* count = m_jobsOfKey.Find(key);
    // A key whose count reaches zero is erased, so Count gives 0 for it.
    if (count && --*count == 0)
        m_jobsOfKey.Erase(key);
}

std::uint32_t JobsInWork::Count(std::uint32_t key)
{
    const std::uint32_t* count = m_jobsOfKey.Find(key);
    return count ? *count : 0;
}

void JobsInWork::Clear()
{
    m_keyOfJob.Clear();
    m_jobsOfKey.Clear();
}
