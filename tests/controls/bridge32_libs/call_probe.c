// A function taking a pointer and 32-bit integers, to be called through the bridge.
int ProbeSum(const int* values, int count, int scale);
int ProbeSum(const int* values, int count, int scale) {
  int sum = 0;
  for (int i = 0; i < count; ++i) sum += values[i];
  return sum * scale;
}
