/* Preloaded by bench/batch_fsync.sh to measure what flushing each output costs: the
 * program runs unchanged, but its flushes to disk return at once. Never linked into a
 * program. */
int fsync(int fd) {
    (void)fd;
    return 0;
}
